#pragma once

namespace qv {

// The progress of a scene load started with SceneManager::LoadSceneAsync. The load proceeds over a few
// frames; with AllowSceneActivation false it stops at Progress 0.9 until it is set back to true.
class AsyncOperation {
public:
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    // False when the scene could not be built (the current scene stayed).
    bool Succeeded() const { return _succeeded; }

    bool AllowSceneActivation = true;

private:
    friend class SceneManager;

    float _progress = 0.0f;
    bool _done = false;
    bool _succeeded = false;
};

}  // namespace qv
