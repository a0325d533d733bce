#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/data/FieldVisitor.h"
#include "platform/data/LoadDataAsset.h"

namespace qv {

// Data assets that hold other data assets (the catalogue holds its courses, a course its holes) name
// them by path in the file and hold the loaded asset. The loader shares an asset by path, so every
// holder of one path sees the same object and the progress it carries. Assets made in code (tests)
// have no path and are held as they are.
//
// A path that does not load leaves an empty entry; its log line comes from the loader, and the
// catalogue check reports where the entry sits.
template <class T>
void VisitAsset(FieldVisitor& visitor, const char* name, std::shared_ptr<T>& asset) {
    std::string path = asset ? asset->Path() : std::string();
    const std::string before = path;
    visitor.ResourcePath(name, path);
    if (path == before) return;
    asset = path.empty() ? nullptr : LoadDataAsset<T>(path);
}

template <class T>
void VisitAssetList(FieldVisitor& visitor, const char* name, std::vector<std::shared_ptr<T>>& assets) {
    size_t count = assets.size();
    if (!visitor.BeginList(name, count)) return;
    assets.resize(count);
    for (size_t i = 0; i < count; ++i) {
        visitor.BeginElement(i);
        VisitAsset(visitor, nullptr, assets[i]);
        visitor.EndElement();
    }
    visitor.EndList();
}

}  // namespace qv
