/*
 * Keeps clans, their members and their invitations in three tables, and answers the actions
 * registered at the end. Each handler first settles who signed the request and, where needed, that
 * he leads the clan, then checks the rules, and writes last. A player becomes a member by founding
 * a clan in Create or by using up an invitation in Admit. When a leader leaves, RemoveMember hands
 * the clan to the next member, or deletes it if nobody is left.
 */
#include "server/backend/players/clans.h"

#include "engine/base/text.h"
#include "server/backend/players/accounts.h"
#include "server/backend/players/policy.h"
#include "server/backend/players/profiles.h"

namespace quenzo::server {
namespace {

constexpr int kMaxClanNameLength = 32;
// A player's invitations come with their clans' logos, so they are few enough for one reply; a player who has as many
// declines some before another clan can invite him.
constexpr int kMostInvitationsOfAPlayer = 16;

// An id is never used again, since a game may still hold that of a disbanded clan.
const Migration kTables("clans", 1, R"(
  CREATE TABLE clans (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    folded_name TEXT NOT NULL UNIQUE,
    logo TEXT NOT NULL,
    leader INTEGER NOT NULL REFERENCES accounts);
  CREATE TABLE clan_members (
    account INTEGER NOT NULL UNIQUE REFERENCES accounts,
    clan INTEGER NOT NULL REFERENCES clans ON DELETE CASCADE);
  CREATE INDEX clan_members_by_clan ON clan_members (clan);
  CREATE TABLE clan_invitations (
    account INTEGER REFERENCES accounts,
    clan INTEGER REFERENCES clans ON DELETE CASCADE,
    PRIMARY KEY (account, clan)))");
// The primary key starts with the account, so it does not help a search by clan alone.
const Migration kInvitationsByClan("clans", 2, "CREATE INDEX clan_invitations_by_clan ON clan_invitations (clan)");

// False also when there is no such clan, so a clan id that passes is known to exist.
bool Leads(Call& call, Id account, Id clan) {
  return !call.database.QueryRow("SELECT 1 FROM clans WHERE id = ? AND leader = ?", clan, account).IsNull();
}

// The clan that the request names, which the signer must lead.
Id LedClan(Call& call) {
  // The request must name its own signer before leadership is looked at, so nobody acts in the
  // leader's name.
  const Id clan = IdField(call, key::kClan);
  Require(Leads(call, SignerNamedIn(call, key::kId), clan), "only the leader may do that");
  return clan;
}

// The longest-standing come first.
JsonList MemberRows(Call& call, Id clan) {
  return call.database.Query("SELECT account FROM clan_members WHERE clan = ? ORDER BY rowid", clan);
}

// There must be room for one more: with a limit of 50, a clan of 49 passes and one of 50 is
// refused.
void RequireRoom(Call& call, Id clan) {
  Require(std::ssize(MemberRows(call, clan)) < Policy(call).ClanMemberLimit(), "the clan is full");
}

// The length is checked before trimming, so spaces around the name count towards it.
std::string ClanNameField(const Call& call) {
  return Text::Trim(NameField(call, key::kName, kMaxClanNameLength));
}

std::string LogoField(const Call& call) {
  const std::string& logo = call.request.Field(key::kLogo);
  // RequirePicture lets an empty text pass, so it is refused here first.
  Require(!logo.empty(), "no logo");
  RequirePicture(logo);
  return logo;
}

// Names are compared in lower case, so "Wolves" and "wolves" clash. A renamed clan passes its own
// id as exceptBy, and can thus change just the case of its name.
bool IsNameTaken(Call& call, const std::string& name, Id exceptBy = protocol::kNoClan) {
  return !call.database.QueryRow("SELECT 1 FROM clans WHERE folded_name = ? AND id != ?", Text::ToLower(name), exceptBy)
              .IsNull();
}

// Answers whether there was one.
bool TakeInvitation(Call& call, Id account, Id clan) {
  // One statement both checks and deletes, so an invitation is good for one use.
  return call.database.Execute("DELETE FROM clan_invitations WHERE account = ? AND clan = ?", account, clan) > 0;
}

Reply Create(Call& call) {
  const Id founder = SignerNamedIn(call, key::kId);
  const std::string name = ClanNameField(call);
  const std::string logo = LogoField(call);
  Require(!ClanOf(call, founder), "already in a clan");
  // A taken name is an ordinary answer here, kNoClan in place of an id, while Rename refuses the
  // request.
  if (IsNameTaken(call, name)) return std::to_string(protocol::kNoClan);
  const Id clan = call.database.Insert("INSERT INTO clans (name, folded_name, logo, leader) VALUES (?, ?, ?, ?)", name,
                                       Text::ToLower(name), logo, founder);
  // The founder needs a row of his own, because ClanOf and MemberRows read clan_members and not
  // the clan's leader.
  call.database.Execute("INSERT INTO clan_members VALUES (?, ?)", founder, clan);
  return std::to_string(clan);
}

Reply Rename(Call& call) {
  const Id clan = LedClan(call);
  const std::string name = ClanNameField(call);
  Require(!IsNameTaken(call, name, clan), "the name is taken");
  // Both forms of the name change together, since IsNameTaken looks at the folded one alone.
  call.database.Execute("UPDATE clans SET name = ?, folded_name = ? WHERE id = ?", name, Text::ToLower(name), clan);
  return protocol::kNoDataReply;
}

Reply SetLogo(Call& call) {
  // Both checks are arguments of the update, so either can refuse the request before anything is
  // written.
  call.database.Execute("UPDATE clans SET logo = ? WHERE id = ?", LogoField(call), LedClan(call));
  return protocol::kNoDataReply;
}

Reply Disband(Call& call) {
  // The members and invitations are left to the tables' ON DELETE CASCADE.
  call.database.Execute("DELETE FROM clans WHERE id = ?", LedClan(call));
  return protocol::kNoDataReply;
}

Reply GetData(Call& call) {
  const std::optional<Id> clan = ClanOf(call, SignerNamedIn(call, key::kTarget));
  // A player without a clan gets the bare kNoClan as text, not an object.
  if (!clan) return std::to_string(protocol::kNoClan);
  const JsonList invited =
      call.database.Query("SELECT CAST(account AS TEXT) FROM clan_invitations WHERE clan = ? ORDER BY rowid", *clan);
  return JsonObject{{key::kClan, ClanSummary(call, *clan)},
                    {key::kMembers, PlayerSummaries(call, MemberRows(call, *clan))},
                    {key::kInvited, FirstColumn(invited)}};
}

// Call it once the leader's own row is gone, or he could be chosen again. The longest-standing
// member follows: if 11 leads 12 and 13 and leaves, 12 leads. An empty clan is deleted.
void PassOnLeadership(Call& call, Id clan) {
  const JsonList members = FirstColumn(MemberRows(call, clan));
  if (members.empty()) {
    call.database.Execute("DELETE FROM clans WHERE id = ?", clan);
  } else {
    call.database.Execute("UPDATE clans SET leader = ? WHERE id = ?", members.front(), clan);
  }
}

// Anyone may leave; only the leader removes another.
Reply RemoveMember(Call& call) {
  const Id member = IdField(call, key::kTarget);
  // Both branches take the clan from the same field; what differs is that removing somebody else
  // needs leadership.
  const Id clan = member == SignerNamedIn(call, key::kId) ? IdField(call, key::kClan) : LedClan(call);
  if (call.database.Execute("DELETE FROM clan_members WHERE account = ? AND clan = ?", member, clan) == 0) {
    return protocol::kAlreadyReply;
  }
  // The clan still names the removed member as its leader at this point, which is how a departing
  // leader is noticed.
  if (Leads(call, member, clan)) PassOnLeadership(call, clan);
  return protocol::kNoDataReply;
}

Reply Invite(Call& call) {
  const Id clan = LedClan(call);
  const Id guest = AccountField(call, key::kTarget);
  // Repeated invitations are answered before the limits are checked, so asking twice is not
  // refused because the clan has filled up since. A guest who belongs to another clan can be
  // invited, but Admit refuses him until he leaves it.
  if (ClanOf(call, guest) == clan) return protocol::kAlreadyReply;
  if (!call.database.QueryRow("SELECT 1 FROM clan_invitations WHERE account = ? AND clan = ?", guest, clan).IsNull()) {
    return protocol::kAlreadyReply;
  }
  RequireRoom(call, clan);
  const auto count = [&](Sql query, Id id) { return call.database.QueryValue(query, id).ToInt(); };
  // Open invitations are counted apart from members: with a limit of 50, a clan of 49 may have 50
  // open. Admit checks for room again.
  Require(count("SELECT count(*) FROM clan_invitations WHERE clan = ?", clan) < Policy(call).ClanMemberLimit(),
          "the clan has invited as many as it could take");
  Require(count("SELECT count(*) FROM clan_invitations WHERE account = ?", guest) < kMostInvitationsOfAPlayer,
          "the player has too many invitations");
  call.database.Execute("INSERT INTO clan_invitations VALUES (?, ?)", guest, clan);
  return protocol::kNoDataReply;
}

// By the invited player, or by the leader.
Reply CancelInvitation(Call& call) {
  const Id guest = IdField(call, key::kTarget);
  const Id clan = guest == SignerNamedIn(call, key::kId) ? IdField(call, key::kClan) : LedClan(call);
  return TakeInvitation(call, guest, clan) ? protocol::kNoDataReply : protocol::kAlreadyReply;
}

Reply ListInvitations(Call& call) {
  const JsonList rows = call.database.Query("SELECT clan FROM clan_invitations WHERE account = ? ORDER BY rowid",
                                            SignerNamedIn(call, key::kPlayer));
  JsonList invitations;
  for (const JsonValue& clan : FirstColumn(rows))
    invitations.push_back(ClanSummary(call, clan.AsInt64()));
  return JsonObject{{key::kInvitations, invitations}};
}

Reply Admit(Call& call, Id guest) {
  const Id clan = IdField(call, key::kClan);
  // This comes before the next check so that a player who asks again after joining is told so, not
  // refused.
  if (ClanOf(call, guest) == clan) return protocol::kAlreadyReply;
  Require(!ClanOf(call, guest), "already in a clan");
  Require(TakeInvitation(call, guest, clan), "not invited");
  RequireRoom(call, clan);
  call.database.Execute("INSERT INTO clan_members VALUES (?, ?)", guest, clan);
  return protocol::kNoDataReply;
}

// Join and AcceptInvitation differ only in the field that names the signer.
Reply Join(Call& call) {
  return Admit(call, SignerNamedIn(call, key::kTarget));
}

Reply AcceptInvitation(Call& call) {
  return Admit(call, SignerNamedIn(call, key::kPlayer));
}

Reply DeclineInvitation(Call& call) {
  const bool taken = TakeInvitation(call, SignerNamedIn(call, key::kPlayer), IdField(call, key::kClan));
  return taken ? protocol::kNoDataReply : protocol::kAlreadyReply;
}

const Action kCreate(action::kCreateClan, &Create);
const Action kRename(action::kRenameClan, &Rename);
const Action kSetLogo(action::kSetClanLogo, &SetLogo);
const Action kDisband(action::kDisbandClan, &Disband);
const Action kGetData(action::kClanData, &GetData);
const Action kRemoveMember(action::kRemoveFromClan, &RemoveMember);
// Leaving and expelling share one handler, which tells them apart by comparing the target with the
// signer.
const Action kExpelMember(action::kExpelMember, &RemoveMember);
const Action kInvite(action::kInviteToClan, &Invite);
const Action kCancelInvitation(action::kCancelInvitation, &CancelInvitation);
const Action kListInvitations(action::kListInvitations, &ListInvitations);
const Action kJoin(action::kJoinClan, &Join);
const Action kAcceptInvitation(action::kAcceptInvitation, &AcceptInvitation);
const Action kDeclineInvitation(action::kDeclineInvitation, &DeclineInvitation);

}  // namespace

std::optional<Id> ClanOf(Call& call, Id account) {
  // The account column is unique, so there is at most one row.
  const JsonValue clan = call.database.QueryValue("SELECT clan FROM clan_members WHERE account = ?", account);
  if (clan.IsNull()) return std::nullopt;
  return clan.AsInt64();
}

// The row is not checked for null, so the clan must exist. The ids passed in this file come from
// tables that reference clans.
JsonValue ClanSummary(Call& call, Id clan) {
  const JsonValue row = call.database.QueryRow("SELECT name, logo, leader FROM clans WHERE id = ?", clan);
  return JsonObject{{key::kId, std::to_string(clan)},
                    {key::kName, row.Get("name")},
                    {key::kLogo, row.Get("logo")},
                    {key::kLeader, row.Get("leader").ToText()}};
}

}  // namespace quenzo::server
