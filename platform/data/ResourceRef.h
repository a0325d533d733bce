#pragma once

#include <memory>
#include <string>

#include "platform/data/LoadDataAsset.h"

namespace qv {

// How ResourceRef<T> loads a T from a path. Data assets load through LoadDataAsset; other asset
// kinds (templates, textures) specialise this next to their own loader. A loader logs why a path
// did not load (one line) and gives null.
template <class T>
struct ResourceLoader {
    static std::shared_ptr<T> Load(const std::string& path) { return LoadDataAsset<T>(path); }
};

// The log line of a ResourceRef used without a path.
void ReportEmptyResourcePath();

// A reference to an asset by path: loaded on first use and kept until Release, so that assets that
// are not needed are not kept in memory.
template <class T>
class ResourceRef {
public:
    ResourceRef() = default;
    explicit ResourceRef(std::string path) : _path(std::move(path)) {}

    const std::string& Path() const { return _path; }
    void SetPath(std::string path) {
        if (path == _path) return;
        _path = std::move(path);
        Release();
    }
    // Whether a path is set at all (not whether it loads).
    bool HasPath() const { return !_path.empty(); }

    // The asset, loaded now if need be; null (with one log line, not repeated until the path
    // changes or Release) when the path is empty or does not load.
    T* Get() {
        if (_data) return _data.get();
        if (_failed) return nullptr;
        if (_path.empty())
            ReportEmptyResourcePath();
        else
            _data = ResourceLoader<T>::Load(_path);
        _failed = _data == nullptr;
        return _data.get();
    }
    std::shared_ptr<T> GetShared() {
        Get();
        return _data;
    }

    bool IsLoaded() const { return _data != nullptr; }
    // Drops this reference's hold on the asset (it is freed once nobody else holds it).
    void Release() {
        _data.reset();
        _failed = false;
    }

private:
    std::string _path;
    std::shared_ptr<T> _data;
    bool _failed = false;
};

}  // namespace qv
