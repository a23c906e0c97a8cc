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
// Each runtime has its own, dropped with it.
class Services {
public:
    // Nothing installed: each service is made on first use.
    Services();
    // Drops the clients, then the table.
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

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

private:
    // The current runtime's services.
    static Services& State();

    std::unique_ptr<AdNetwork> ads;
    std::unique_ptr<GamesService> games;
    std::unique_ptr<ShareSheet> sharing;
    std::unique_ptr<Localization> texts;
};

} // namespace engine
