#pragma once

#include <memory>

namespace engine {

class AdNetwork;
class GamesService;
class Localization;
class ShareSheet;

// The services the game reaches: an ad network, a games service, a share sheet and the
// localisation table. Until something else is installed they are the local ones (LocalAdNetwork,
// LocalGamesService, DesktopShareSheet, and the table of the resource "localization", read on
// first use); a phone shell installs its platform's clients before the first scene, tests their fakes.
class Services {
public:
    // The ad network in use.
    static AdNetwork& Ads();
    // The games service in use.
    static GamesService& Games();
    // The share sheet in use.
    static ShareSheet& Sharing();
    // The localisation table in use.
    static Localization& Texts();

    // Uses NETWORK from now on; the one before is dropped with whatever it had queued.
    static void Install(std::unique_ptr<AdNetwork> network);
    // Uses SERVICE from now on; the one before is dropped with whatever it had queued.
    static void Install(std::unique_ptr<GamesService> service);
    // Uses SHEET from now on.
    static void Install(std::unique_ptr<ShareSheet> sheet);
    // Uses TABLE from now on.
    static void Install(std::unique_ptr<Localization> table);
    // Drops every installed service, so the next use gets fresh local ones (tests).
    static void Reset();
};

} // namespace engine
