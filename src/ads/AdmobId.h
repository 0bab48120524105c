#pragma once
// One set of ad-unit ids: the app and three tiers (high, medium, low price floor) per format.
// The scene supplies two sets, production and test; the shipped test ids read
// "sandbox/<format>/<tier>".
#include <string>

#include "platform/engine/scene/FieldCodec.h"

namespace sl {

struct AdmobId {
  std::string ADMOB_APP_ID;  // the app; nothing reads it
  std::string ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM;
  std::string ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM;
  std::string ADMOB_INTERTITIAL_AD_ID_LOW_ECPM;
  std::string ADMOB_VIDEO_AD_ID_HIGH_ECPM;
  std::string ADMOB_VIDEO_AD_ID_MEDIUM_ECPM;
  std::string ADMOB_VIDEO_AD_ID_LOW_ECPM;
  std::string ADMOB_BANNER_AD_ID_HIGH__ECPM;
  std::string ADMOB_BANNER_AD_ID_MEDIUM__ECPM;
  std::string ADMOB_BANNER_AD_ID_LOW__ECPM;
  std::string ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM;
  std::string ADMOB_MEDIUMBANNER_AD_ID_MEDIUM__ECPM;
  std::string ADMOB_MEDIUMBANNER_AD_ID_LOW__ECPM;
  std::string ADMOB_REWARDED_AD_ID_High_ECPM;
  std::string ADMOB_REWARDED_AD_ID_Medium_ECPM;
  std::string ADMOB_REWARDED_AD_ID_Low_ECPM;
  std::string ADMOB_REWARDED_INTERSTITIAL_AD_ID_High_ECPM;
  std::string ADMOB_REWARDED_INTERSTITIAL_AD_ID_Medium_ECPM;
  std::string ADMOB_REWARDED_INTERSTITIAL_AD_ID_Low_ECPM;
  std::string ADMOB_APPOPEN_AD_ID_HIGH_ECPM;
  std::string ADMOB_APPOPEN_AD_ID_MEDIUM_ECPM;
  std::string ADMOB_APPOPEN_AD_ID_LOW_ECPM;
};

// Scene data writes an id set as an object of its field names: {"ADMOB_APP_ID": "...", ...}.
// Fields left out stay empty; an unknown name is a load error.
template <>
struct FieldCodec<AdmobId> {
  static void read(const json& j, AdmobId& out, const ReadContext&);
  static json write(const AdmobId& v, const WriteContext&);
};

}  // namespace sl
