#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

namespace qv {

// Identifies one subscription; 0 is never handed out.
using EventId = std::uint64_t;

namespace detail {
// Ids are unique across all events, so an id kept from one event never removes a handler of another.
inline EventId NextEventId() {
    static EventId next = 0;
    return ++next;
}
}  // namespace detail

// Multicast notification. Handlers may add or remove themselves or others while it is raised:
// a handler added during a raise is first called by the next raise, a removed one is not called
// after its removal, and raises may nest. Removed entries are only swept once no raise is running,
// so a handler's own std::function is never destroyed while it runs.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    // A handler may destroy the event's owner while it is raised: the running raises then stop at once.
    ~Event() {
        if (_alive) *_alive = false;
    }

    EventId Add(Handler handler) {
        if (!handler) return 0;
        auto entry = std::make_unique<Entry>();
        entry->Call = std::move(handler);
        return Push(std::move(entry));
    }

    template <class T>
    EventId Add(T* obj, void (T::*method)(Args...)) {
        if (obj == nullptr || method == nullptr) return 0;
        auto entry = std::make_unique<Entry>();
        entry->Call = [obj, method](Args... args) { (obj->*method)(std::forward<Args>(args)...); };
        entry->Target = obj;
        entry->SetMethod(method);
        return Push(std::move(entry));
    }

    template <class T>
    EventId Add(T* obj, void (T::*method)(Args...) const) {
        if (obj == nullptr || method == nullptr) return 0;
        auto entry = std::make_unique<Entry>();
        entry->Call = [obj, method](Args... args) { (obj->*method)(std::forward<Args>(args)...); };
        entry->Target = obj;
        entry->SetMethod(method);
        return Push(std::move(entry));
    }

    // Returns false when no live subscription has this id.
    bool Remove(EventId id) {
        if (id == 0) return false;
        for (auto& entry : _entries) {
            if (!entry->Removed && entry->Id == id) {
                Drop(*entry);
                return true;
            }
        }
        return false;
    }

    // Removes the first live subscription of this object and method.
    template <class T>
    bool Remove(T* obj, void (T::*method)(Args...)) {
        return RemoveMethod(obj, method);
    }

    template <class T>
    bool Remove(T* obj, void (T::*method)(Args...) const) {
        return RemoveMethod(obj, method);
    }

    void Invoke(Args... args) {
        // Handlers added during this raise land beyond `count` and wait for the next raise.
        const size_t count = _entries.size();
        if (!_alive) _alive = std::make_shared<bool>(true);
        RaiseScope scope(*this);
        for (size_t i = 0; i < count; ++i) {
            Entry& entry = *_entries[i];
            if (entry.Removed) continue;
            entry.Call(args...);
            if (!*scope.Alive) return;
        }
    }

    bool HasSubscribers() const { return _live > 0; }
    size_t Count() const { return _live; }

    // Marks every subscription first and sweeps once: sweeping inside the walk would erase under it.
    void Clear() {
        for (auto& entry : _entries) {
            if (entry->Removed) continue;
            entry->Removed = true;
            --_live;
            _dirty = true;
        }
        if (_raising == 0 && _dirty) Sweep();
    }

private:
    static constexpr size_t METHOD_BYTES = 2 * sizeof(void*);

    struct Entry {
        EventId Id = 0;
        Handler Call;
        const void* Target = nullptr;
        const std::type_info* MethodType = nullptr;
        unsigned char Method[METHOD_BYTES] = {};
        bool Removed = false;

        template <class M>
        void SetMethod(M method) {
            static_assert(sizeof(M) <= METHOD_BYTES, "member function pointer larger than expected");
            MethodType = &typeid(M);
            std::memcpy(Method, &method, sizeof(M));
        }

        template <class M>
        bool Matches(const void* obj, M method) const {
            if (Removed || Target != obj || MethodType == nullptr || *MethodType != typeid(M)) return false;
            return std::memcmp(Method, &method, sizeof(M)) == 0;
        }
    };

    // Also ends the raise when a handler throws.
    struct RaiseScope {
        explicit RaiseScope(Event& e) : Owner(e), Alive(e._alive) { ++Owner._raising; }
        ~RaiseScope() {
            if (!*Alive) return;
            if (--Owner._raising == 0 && Owner._dirty) Owner.Sweep();
        }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;
        Event& Owner;
        std::shared_ptr<const bool> Alive;
    };

    EventId Push(std::unique_ptr<Entry> entry) {
        entry->Id = detail::NextEventId();
        const EventId id = entry->Id;
        // Entries are held by pointer: growing the list during a raise never moves a running handler.
        _entries.push_back(std::move(entry));
        ++_live;
        return id;
    }

    template <class T, class M>
    bool RemoveMethod(T* obj, M method) {
        for (auto& entry : _entries) {
            if (entry->Matches(static_cast<const void*>(obj), method)) {
                Drop(*entry);
                return true;
            }
        }
        return false;
    }

    void Drop(Entry& entry) {
        entry.Removed = true;
        --_live;
        _dirty = true;
        if (_raising == 0) Sweep();
    }

    void Sweep() {
        std::erase_if(_entries, [](const std::unique_ptr<Entry>& e) { return e->Removed; });
        _dirty = false;
    }

    std::vector<std::unique_ptr<Entry>> _entries;
    size_t _live = 0;
    int _raising = 0;
    // Made on the first raise; read false once the event is gone, so running raises stop touching it.
    std::shared_ptr<bool> _alive;
    bool _dirty = false;
};

}  // namespace qv
