/*
 * Names each setting of an ambient sound for a field visitor, so one method describes the whole
 * stored layout.
 */
#include "gameflow/AudioData.h"

#include "platform/data/FieldVisitor.h"

namespace qv {

void AudioData::VisitFields(FieldVisitor& v) {
    v.Field("Sound", Sound);
    v.Field("MinDelay", MinDelay);
    v.Field("MaxDelay", MaxDelay);
    v.Field("ChannelId", ChannelId);
    v.Field("Loop", Loop);
    v.Field("StartImmediately", StartImmediately);
}

}  // namespace qv
