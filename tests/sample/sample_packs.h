// The sample game as its build leaves it on a device: its packs built, listed by the update and opened, and, for the
// tests of its screens, the game's UI services started on them.

#pragma once

namespace ZR {

/// Builds the sample and opens its packs, as the updater leaves them, with the list of what it downloaded.
void OpenPacks();
void ClosePacks();

/// Starts the services, the bundle list, the tables, the pictures and fonts and the UI manager, on the open packs.
void StartSampleUiServices();
/// Starts what the game's start-up starts before its first window: the services, the bundle list, the tables, the
/// pictures and fonts, the UI root and the input module. Hidden windows are then destroyed through the root's
/// behaviour.
void StartSampleUi();

}  // namespace ZR
