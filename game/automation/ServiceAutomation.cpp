/*
 * Builds the `services` dump section by asking the ad, games and sharing services what they hold.
 * Three helpers add their keys in turn to one shared object. The services are reached through
 * general interfaces, so a helper uses dynamic_cast to find out which client is running and leaves
 * out the details that client can't give. A reader of the dump should therefore take a missing key
 * as "not known for this client", not as zero.
 */
#include "game/automation/ServiceAutomation.h"

#include "engine/automation/Automation.h"
#include "engine/services/DesktopShareSheet.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/LocalGamesService.h"
#include "engine/services/ServerGamesService.h"
#include "engine/services/Services.h"
#include "game/services/IronAdManager.h"

namespace game {

namespace {
// Counters exist only in the local ad client; a platform client leaves them out.
void AddAdKeys(engine::Json& services)
{
    // Set before the cast below, so it is reported whatever ad client runs.
    services.Set("adInstance", static_cast<bool>(IronAdManager::instance));
    const auto* ads = dynamic_cast<const engine::LocalAdNetwork*>(&engine::Services::Ads());
    if (!ads)
        return;
    services.Set("interstitialLoads", ads->InterstitialLoads())
        .Set("interstitialShows", ads->InterstitialShows())
        .Set("rewardShows", ads->RewardShows())
        .Set("rewardsGranted", ads->RewardsGranted())
        .Set("adShowing", engine::LocalAdNetwork::OverlayName(ads->Showing()))
        .Set("adNotice", ads->NoVideoText());
}

std::string ServiceScreenName(engine::LocalGamesService::View view)
{
    switch (view) {
    case engine::LocalGamesService::View::Leaderboards:
        return "leaderboards";
    case engine::LocalGamesService::View::Achievements:
        return "achievements";
    case engine::LocalGamesService::View::None:
        break;
    }
    return "none";
}

// What the client of a games server holds: never its token.
engine::Json ServerKeys(const engine::ServerGamesService& server)
{
    engine::Json keys = engine::Json::Object();
    keys.Set("address", server.Server()).Set("player", server.LocalPlayerName()).Set("offline", server.Offline());
    keys.Set("postsWaiting", server.PostsWaiting());
    engine::Json seeds = engine::Json::Array();
    for (const std::string& seed : server.SeedsInHand())
        seeds.Push(seed);
    keys.Set("seeds", std::move(seeds)).Set("note", server.Note());
    keys.Set("showing", server.Showing() ? server.ShownMode() + " " + server.ShownBoard() : "none");
    engine::Json rows = engine::Json::Array();
    // When BoardOf returns null the loop is skipped, and `board` is an empty array rather than
    // absent.
    if (const engine::ServerJson::Board* board = server.BoardOf(server.ShownMode(), server.ShownBoard()))
        for (const engine::ServerJson::Row& entry : board->rows) {
            engine::Json row = engine::Json::Object();
            row.Set("rank", entry.rank).Set("name", entry.name).Set("score", entry.score);
            rows.Push(std::move(row));
        }
    keys.Set("board", std::move(rows));
    return keys;
}

void AddGamesKeys(engine::Json& services)
{
    const engine::GamesService& games = engine::Services::Games();
    services.Set("signedIn", games.IsSignedIn());
    const auto* server = dynamic_cast<const engine::ServerGamesService*>(&games);
    // A server client carries a local service of its own, whose leaderboard is dumped; otherwise
    // the games client may itself be the local one. Any other client stops after `signedIn`.
    const auto* local = server ? &server->Local() : dynamic_cast<const engine::LocalGamesService*>(&games);
    if (!local)
        return;
    engine::Json board = engine::Json::Array();
    for (const engine::LocalGamesService::Score& entry : local->Leaderboard()) {
        engine::Json row = engine::Json::Object();
        row.Set("id", entry.id).Set("score", entry.score);
        board.Push(std::move(row));
    }
    services.Set("leaderboard", std::move(board));
    // A board open on the server wins over the local view. && binds tighter than ?:, so the local
    // name is used both without a server and when the server shows nothing.
    services.Set("serviceShowing", server && server->Showing() ? "leaderboards" : ServiceScreenName(local->Showing()));
    if (server)
        services.Set("gamesServer", ServerKeys(*server));
}

void AddShareKeys(engine::Json& services)
{
    const auto* sheet = dynamic_cast<const engine::DesktopShareSheet*>(&engine::Services::Sharing());
    if (!sheet)
        return;
    const auto& last = sheet->LastShare();
    if (!last) {
        // With nothing shared yet the key is still written, holding an empty Json, which differs
        // from a client without this share sheet, where the key is absent.
        services.Set("lastShare", engine::Json());
        return;
    }
    engine::Json share = engine::Json::Object();
    share.Set("text", last->text).Set("file", last->file).Set("subject", last->subject).Set("mime", last->mime);
    services.Set("lastShare", std::move(share));
}
} // namespace

std::optional<engine::Json> ServicesDump()
{
    // The optional returned here always holds a value, so the section doesn't depend on the scene.
    engine::Json services = engine::Json::Object();
    AddAdKeys(services);
    AddGamesKeys(services);
    AddShareKeys(services);
    return services;
}

void RegisterServiceAutomation() { engine::Automation::RegisterDumpSection("services", ServicesDump); }

} // namespace game
