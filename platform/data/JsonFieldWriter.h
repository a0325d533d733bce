#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "platform/data/FieldVisitor.h"

namespace qv {

class Object;

// How object references are written: a scene writes paths from its roots, a copy also marks targets
// outside the copied tree.
class ObjectRefEncoder {
public:
    virtual ~ObjectRefEncoder() = default;
    virtual nlohmann::json Encode(Object* target) = 0;
};

// Writes fields into a JSON object in the form JsonFieldReader reads back. Floats are written in
// their shortest exact form and keep a fraction ("1.0"), so files read back bit for bit.
class JsonFieldWriter final : public FieldVisitor {
public:
    // Without an encoder object references are written as null.
    explicit JsonFieldWriter(ObjectRefEncoder* refs = nullptr);

    nlohmann::json& Result() { return _root; }

    template <class T>
    static nlohmann::json Write(T& source, ObjectRefEncoder* refs = nullptr) {
        JsonFieldWriter writer(refs);
        source.VisitFields(writer);
        return std::move(writer.Result());
    }

    // A float as the JSON number with the same shortest decimal form.
    static nlohmann::json FloatJson(float value);

    using FieldVisitor::Field;
    using FieldVisitor::FieldEnum;
    void Field(const char* name, bool& value) override;
    void Field(const char* name, int& value) override;
    void Field(const char* name, float& value) override;
    void Field(const char* name, double& value) override;
    void Field(const char* name, std::string& value) override;
    void Field(const char* name, Vector2& value) override;
    void Field(const char* name, Vector3& value) override;
    void Field(const char* name, Vector4& value) override;
    void Field(const char* name, Quaternion& value) override;
    void Field(const char* name, Color& value) override;
    void Field(const char* name, Bounds& value) override;
    void FieldEnum(const char* name, int& value, EnumNames names) override;
    void ObjectRef(const char* name, ObjectRefSlot& slot) override;
    bool BeginRecord(const char* name) override;
    void EndRecord() override;
    bool BeginList(const char* name, size_t& count) override;
    void BeginElement(size_t index) override;
    void EndElement() override;
    void EndList() override;

private:
    struct Frame {
        nlohmann::json* Node;
        size_t Element = 0;
    };

    nlohmann::json& Slot(const char* name);

    ObjectRefEncoder* _refs;
    nlohmann::json _root = nlohmann::json::object();
    std::vector<Frame> _frames;
};

}  // namespace qv
