/*
 * Converts a set of ad unit ids between JSON and the struct. One table pairs each JSON name with
 * its member, and both directions walk it, so reading and writing accept the same names. Reading
 * is strict about names and replaces the whole target; writing emits every field.
 */
#include "ads/AdmobId.h"

#include <utility>

namespace sl {
namespace {

using Member = std::string AdmobId::*;
// A member of AdmobId without a row here is never written, and its name is rejected on reading.
// The spelling, double underscores and mixed case included, must match the scene data exactly.
const std::pair<const char*, Member> kFields[] = {
    {"ADMOB_APP_ID", &AdmobId::ADMOB_APP_ID},
    {"ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM", &AdmobId::ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM},
    {"ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM", &AdmobId::ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM},
    {"ADMOB_INTERTITIAL_AD_ID_LOW_ECPM", &AdmobId::ADMOB_INTERTITIAL_AD_ID_LOW_ECPM},
    {"ADMOB_VIDEO_AD_ID_HIGH_ECPM", &AdmobId::ADMOB_VIDEO_AD_ID_HIGH_ECPM},
    {"ADMOB_VIDEO_AD_ID_MEDIUM_ECPM", &AdmobId::ADMOB_VIDEO_AD_ID_MEDIUM_ECPM},
    {"ADMOB_VIDEO_AD_ID_LOW_ECPM", &AdmobId::ADMOB_VIDEO_AD_ID_LOW_ECPM},
    {"ADMOB_BANNER_AD_ID_HIGH__ECPM", &AdmobId::ADMOB_BANNER_AD_ID_HIGH__ECPM},
    {"ADMOB_BANNER_AD_ID_MEDIUM__ECPM", &AdmobId::ADMOB_BANNER_AD_ID_MEDIUM__ECPM},
    {"ADMOB_BANNER_AD_ID_LOW__ECPM", &AdmobId::ADMOB_BANNER_AD_ID_LOW__ECPM},
    {"ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM", &AdmobId::ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM},
    {"ADMOB_MEDIUMBANNER_AD_ID_MEDIUM__ECPM", &AdmobId::ADMOB_MEDIUMBANNER_AD_ID_MEDIUM__ECPM},
    {"ADMOB_MEDIUMBANNER_AD_ID_LOW__ECPM", &AdmobId::ADMOB_MEDIUMBANNER_AD_ID_LOW__ECPM},
    {"ADMOB_REWARDED_AD_ID_High_ECPM", &AdmobId::ADMOB_REWARDED_AD_ID_High_ECPM},
    {"ADMOB_REWARDED_AD_ID_Medium_ECPM", &AdmobId::ADMOB_REWARDED_AD_ID_Medium_ECPM},
    {"ADMOB_REWARDED_AD_ID_Low_ECPM", &AdmobId::ADMOB_REWARDED_AD_ID_Low_ECPM},
    {"ADMOB_REWARDED_INTERSTITIAL_AD_ID_High_ECPM", &AdmobId::ADMOB_REWARDED_INTERSTITIAL_AD_ID_High_ECPM},
    {"ADMOB_REWARDED_INTERSTITIAL_AD_ID_Medium_ECPM", &AdmobId::ADMOB_REWARDED_INTERSTITIAL_AD_ID_Medium_ECPM},
    {"ADMOB_REWARDED_INTERSTITIAL_AD_ID_Low_ECPM", &AdmobId::ADMOB_REWARDED_INTERSTITIAL_AD_ID_Low_ECPM},
    {"ADMOB_APPOPEN_AD_ID_HIGH_ECPM", &AdmobId::ADMOB_APPOPEN_AD_ID_HIGH_ECPM},
    {"ADMOB_APPOPEN_AD_ID_MEDIUM_ECPM", &AdmobId::ADMOB_APPOPEN_AD_ID_MEDIUM_ECPM},
    {"ADMOB_APPOPEN_AD_ID_LOW_ECPM", &AdmobId::ADMOB_APPOPEN_AD_ID_LOW_ECPM},
};

}  // namespace

void FieldCodec<AdmobId>::read(const json& j, AdmobId& out, const ReadContext&) {
  if (!j.is_object()) throw FieldError("expected an object of ad unit ids, got " + describeJson(j));
  // Filled first and moved into out at the end, so an unknown name halfway through throws with out
  // untouched. On success, fields absent from the JSON come out empty instead of keeping the old
  // value of out.
  AdmobId ids;
  for (const auto& [key, value] : j.items()) {
    Member member = nullptr;
    // Compares text, since key is a std::string; a name with no match leaves member null, which
    // the check below reports.
    for (const auto& [name, m] : kFields)
      if (key == name) member = m;
    if (!member) throw FieldError("unknown ad unit id field \"" + key + "\"");
    ids.*member = codec::readString(value);
  }
  out = std::move(ids);
}

json FieldCodec<AdmobId>::write(const AdmobId& v, const WriteContext&) {
  json out = json::object();
  // Empty ids are written too, so the output has all 22 names.
  for (const auto& [name, member] : kFields) out[name] = v.*member;
  return out;
}

}  // namespace sl
