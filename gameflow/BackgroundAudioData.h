#pragma once

#include <memory>
#include <vector>

#include "gameflow/AudioData.h"
#include "platform/data/DataAsset.h"

namespace qv {

// The ambient sound set of a hole or of a course on the map. The channels that play it belong to
// the ambient sound player (see GameFlowHooks).
class BackgroundAudioData : public DataAsset {
public:
    struct AudioDataEntry {
        std::shared_ptr<AudioData> Audio;
        int Weighting = 1;

        void VisitFields(FieldVisitor& v);
    };

    std::vector<AudioDataEntry> Entries;

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace qv
