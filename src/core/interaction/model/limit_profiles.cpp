/*
 * Maps each of three known keys to a limit profile that differs from the rest only by its name and
 * source. IsBuiltInLimitProfile compares a profile field by field with the one its name yields.
 */
#include "interaction/model/limit_profiles.h"

namespace cwr::interaction {

bool BuiltInLimitProfile(const std::string& key, LimitProfile& p) {
    LimitProfile base;  // 72 / 92 MPa, 5 (30) mm, 8 mm, 4 mm, 50 mm
    if (key == "en1991-2-ballasted") {
        base.name = key;
        base.source = "EN 1991-2:2003 6.5.4.5, ballasted track, UIC 60, R >= 1500 m";
    } else if (key == "en1991-2-ballastless") {
        base.name = key;
        base.source =
            "EN 1991-2:2003 6.5.4.5 stress values applied to ballastless track (to be confirmed "
            "by the track authority)";
    } else if (key == "uic774-3") {
        base.name = key;
        base.source = "railway leaflet on track-bridge interaction, 2001: 72 / 92 MPa";
    } else {
        // An unknown key leaves profile untouched.
        return false;
    }
    p = base;
    return true;
}

LimitProfile DefaultLimitProfile() {
    LimitProfile p;
    // The default key is one of the built-in keys, so the result is not checked.
    BuiltInLimitProfile(kDefaultLimitProfile, p);
    return p;
}

std::vector<std::string> BuiltInLimitProfileKeys() {
    return {"en1991-2-ballasted", "en1991-2-ballastless", "uic774-3"};
}

bool IsBuiltInLimitProfile(const LimitProfile& l) {
    LimitProfile b;
    // The name must be a known key and every compared value must be the same, so a profile with
    // any limit changed is not counted as built-in.
    return BuiltInLimitProfile(l.name, b) && b.source == l.source &&
           b.compression == l.compression && b.tension == l.tension &&
           b.relativeBraking == l.relativeBraking &&
           b.relativeBrakingWithDevices == l.relativeBrakingWithDevices &&
           b.endRotation == l.endRotation && b.railDeckSlip == l.railDeckSlip &&
           b.breakGap == l.breakGap;
}

}  // namespace cwr::interaction
