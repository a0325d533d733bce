#pragma once

#include <string>

namespace qv {

class FieldVisitor;

// Base of designer data assets: plain data loaded from a JSON file by LoadDataAsset<T>.
class DataAsset {
public:
    virtual ~DataAsset() = default;

    virtual void VisitFields(FieldVisitor& visitor) { (void)visitor; }
    // The registered name of the asset's type (the file's "type"), or "DataAsset" when unregistered.
    virtual const char* TypeName() const;

    // The path the asset was loaded from, as given to LoadDataAsset; empty for assets made in code.
    const std::string& Path() const { return _path; }
    void SetPath(std::string path) { _path = std::move(path); }

private:
    std::string _path;
};

}  // namespace qv
