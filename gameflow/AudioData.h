#pragma once

#include <string>

#include "platform/data/DataAsset.h"

namespace qv {

// One ambient sound: the audio manager's group name, its channel and the random wait between plays.
class AudioData : public DataAsset {
public:
    std::string Sound;
    float MinDelay = 1.0f;
    float MaxDelay = 5.0f;
    int ChannelId = 0;
    bool Loop = false;
    bool StartImmediately = false;

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace qv
