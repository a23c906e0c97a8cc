/*
 * Hands out the game's service clients from slots held by the current Runtime, so a Runtime must
 * be current for each call. A slot is filled with the local implementation on first use unless
 * Install has put another there.
 */
#include "engine/services/Services.h"

#include "engine/core/Runtime.h"
#include "engine/services/DesktopShareSheet.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/LocalGamesService.h"
#include "engine/services/Localization.h"

#include <utility>

namespace engine {

Services::Services() = default;

// The clients go before the table whose texts their overlays show.
Services::~Services()
{
    ads.reset();
    games.reset();
    sharing.reset();
    texts.reset();
}

Services& Services::State() { return *Runtime::Current().services; }

AdNetwork& Services::Ads()
{
    auto& ads = State().ads;
    if (!ads)
        ads = std::make_unique<LocalAdNetwork>();
    return *ads;
}

GamesService& Services::Games()
{
    auto& games = State().games;
    if (!games)
        games = std::make_unique<LocalGamesService>();
    return *games;
}

ShareSheet& Services::Sharing()
{
    auto& sharing = State().sharing;
    if (!sharing)
        sharing = std::make_unique<DesktopShareSheet>();
    return *sharing;
}

Localization& Services::Texts()
{
    auto& texts = State().texts;
    // Only a table made here reads the resource; an installed one is used as it stands, even when
    // empty.
    if (!texts) {
        texts = std::make_unique<Localization>();
        texts->LoadResource();
    }
    return *texts;
}

// The former client is destroyed here, so references handed out earlier go bad. Installing null
// empties the slot, and the next Ads() makes a local client.
void Services::Install(std::unique_ptr<AdNetwork> network) { State().ads = std::move(network); }

void Services::Install(std::unique_ptr<GamesService> service) { State().games = std::move(service); }

void Services::Install(std::unique_ptr<ShareSheet> sheet) { State().sharing = std::move(sheet); }

void Services::Install(std::unique_ptr<Localization> table) { State().texts = std::move(table); }

} // namespace engine
