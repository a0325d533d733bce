#pragma once

#include <cstdint>

namespace qv {

// Receives the ids of resources that died, so that a device can free its GPU copies at a moment when
// its context is current (never from inside a resource's destructor).
class ResourceReleaseListener {
public:
    virtual ~ResourceReleaseListener() = default;
    virtual void OnResourceReleased(uint64_t id) = 0;
};

// Base of everything a device uploads (meshes, textures, shaders). The id is unique for the run and
// never reused; the version grows on every change so that a device knows when to upload again.
class RenderResource {
public:
    RenderResource();
    virtual ~RenderResource();
    RenderResource(const RenderResource& other);
    RenderResource& operator=(const RenderResource& other);

    uint64_t ResourceId() const { return _resourceId; }
    uint64_t Version() const { return _version; }

    static void AddReleaseListener(ResourceReleaseListener* listener);
    static void RemoveReleaseListener(ResourceReleaseListener* listener);

protected:
    void MarkChanged() { ++_version; }

private:
    uint64_t _resourceId;
    uint64_t _version = 1;
};

}  // namespace qv
