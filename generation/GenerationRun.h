// One generation run: what the main dialog's "作成" button does, and tessel2-cli's
// generate. It reads as its steps:
//
//   inputs → output folder → plan (every folder and file, with its action) → question →
//   lock → plan again under the lock → folders → apply through the record and the merge
//   → report
//
// Every step is a function of its own (RunInputs, PreChecks, RunPlan, RunFolders,
// ApplyPlan, RunReport); the texts they show are in RunMessages.h, and every failure is
// a FileStatus shown under its message by FailureReason.
#pragma once

#include "generation/GenerationWriters.h"
#include "generation/RunInputs.h"
#include "generation/RunReport.h"
#include "model/ProjectSettings.h"
#include "platform/Services.h"
#include "platform/UserPrompt.h"

namespace tessel {

// Takes the inputs into `settings` and makes the project with the chosen writers. Every
// message goes through `prompt`; the first failure ends the run with its message.
GenerationResult RunGeneration(ProjectSettings& settings, const GenerationInputs& inputs,
                               const Services& services, UserPrompt& prompt,
                               const GenerationWriters& writers = DefaultWriters());

}  // namespace tessel
