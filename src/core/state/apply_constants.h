#pragma once
// The engineer's constants of a study written into the analysis state, in the
// order the runs set them.
#include "constants/flexural_defaults.h"
#include "constants/study_defaults.h"
#include "state/analysis_state.h"

namespace cwr {

// The material and track constants of an expansion study.
inline void ApplyStudyDefaults(AnalysisState& s, const StudyDefaults& d) {
    s.TempDiff = d.TempDiff;
    s.ResistanceP0 = d.ResistanceP0;
    s.ResistanceP = d.ResistanceP;
    s.TwoEF = d.TwoEF;
    s.BeamThermalStrain = d.BeamThermalStrain;
}

// The bridge, track and train data of the flexural run.
inline void ApplyFlexuralData(AnalysisState& s, const FlexuralDefaults& d) {
    s.BeamHeight = d.beamHeight;
    s.EquivUniformLoad = d.equivUniformLoad;
    s.EquivInertia = d.equivInertia;
    s.ResistanceP = d.resistanceP;
    s.ElasticModulusE = d.elasticModulusE;
    s.RailAreaF = d.railAreaF;
    s.LocoLengthL1 = d.locoLengthL1;
    s.SpanLength = d.spanLength;
    s.LocoLoadP1 = d.locoLoadP1;
    s.TenderLoadP2 = d.tenderLoadP2;
}

}  // namespace cwr
