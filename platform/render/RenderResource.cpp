#include "platform/render/RenderResource.h"

#include <algorithm>
#include <vector>

namespace qv {

namespace {

uint64_t g_nextResourceId = 1;

// Never destroyed: resources held by other statics die at exit after any ordinary static would.
std::vector<ResourceReleaseListener*>& Listeners() {
    static auto* listeners = new std::vector<ResourceReleaseListener*>();
    return *listeners;
}

}  // namespace

RenderResource::RenderResource() : _resourceId(g_nextResourceId++) {}

RenderResource::~RenderResource() {
    for (ResourceReleaseListener* listener : Listeners()) listener->OnResourceReleased(_resourceId);
}

// A copy is a new resource with the same content: it gets its own id and its own GPU copy.
RenderResource::RenderResource(const RenderResource&) : _resourceId(g_nextResourceId++) {}

RenderResource& RenderResource::operator=(const RenderResource&) {
    MarkChanged();
    return *this;
}

void RenderResource::AddReleaseListener(ResourceReleaseListener* listener) {
    auto& listeners = Listeners();
    if (std::find(listeners.begin(), listeners.end(), listener) == listeners.end()) listeners.push_back(listener);
}

void RenderResource::RemoveReleaseListener(ResourceReleaseListener* listener) {
    auto& listeners = Listeners();
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

}  // namespace qv
