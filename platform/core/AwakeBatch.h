#pragma once

namespace qv {

class Behaviour;

// While a batch is open, new behaviours get no Awake or OnEnable. When the outermost batch ends, every
// behaviour added meanwhile gets, in the order it was added, Awake (if its object is active in the
// hierarchy) and then OnEnable (if it is also enabled). Scene loads and template instantiation open
// one, so that a whole tree exists before any of it wakes.
class AwakeBatch {
public:
    AwakeBatch();
    ~AwakeBatch();
    AwakeBatch(const AwakeBatch&) = delete;
    AwakeBatch& operator=(const AwakeBatch&) = delete;

    static bool IsOpen();

private:
    friend class GameObject;
    static void Defer(Behaviour& behaviour);
};

}  // namespace qv
