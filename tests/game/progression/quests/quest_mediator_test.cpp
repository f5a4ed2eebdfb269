#include "game/progression/quests/quest_mediator.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/log_watch.h"

namespace quenzo {
namespace {

// Writes down, in order, what each event brought.
struct Listener {
  std::vector<std::string> heard;

  void OnMatchWon(const MatchWonEventArgs& args) { heard.push_back("won " + args.ToJson()); }
  void OnOpponentKilled(const OpponentKilledEventArgs& args) { heard.push_back("killed " + args.ToJson()); }
  void OnFlagCarrier() { heard.push_back("flag carrier"); }
  void OnAction(const PlayerActionEventArgs& args) { heard.push_back("action " + args.ToJson()); }
  void OnEnemy(const EnemyKilledEventArgs& args) { heard.push_back("enemy " + args.ToJson()); }
  void OnSpare() { heard.push_back("spare"); }
  void OnStreak() { heard.push_back("streak"); }
  void OnWave(const WaveStartedEventArgs& args) { heard.push_back("wave " + args.ToJson()); }
  void OnLobby() { heard.push_back("lobby"); }
  void OnSocial(const SocialInteractionEventArgs& args) { heard.push_back("social " + args.ToJson()); }
  void OnJump() { heard.push_back("jump"); }
  void OnSpecial() { heard.push_back("special"); }
  void OnJetpackKill(const JetpackKillEventArgs& args) { heard.push_back("details " + args.ToJson()); }

  void SubscribeAll(QuestEventSource& source) {
    source.MatchWon.Add(this, &Listener::OnMatchWon);
    source.OpponentKilled.Add(this, &Listener::OnOpponentKilled);
    source.FlagCarrierKilled.Add(this, &Listener::OnFlagCarrier);
    source.PlayerAction.Add(this, &Listener::OnAction);
    source.EnemyKilled.Add(this, &Listener::OnEnemy);
    source.SpareEvent.Add(this, &Listener::OnSpare);
    source.KillStreak.Add(this, &Listener::OnStreak);
    source.WaveStarted.Add(this, &Listener::OnWave);
    source.LobbyShown.Add(this, &Listener::OnLobby);
    source.SocialInteraction.Add(this, &Listener::OnSocial);
    source.PlayerJumped.Add(this, &Listener::OnJump);
    source.SpecialKill.Add(this, &Listener::OnSpecial);
    source.JetpackKill.Add(this, &Listener::OnJetpackKill);
  }
};

// The mediator lasts as long as the process, and a test's listeners go with the test: declared first, this leaves
// none of them subscribed for the next test to call.
struct ListenersGoWithTheTest {
  ~ListenersGoWithTheTest() {
    QuestEventSource& source = QuestMediator::get_Instance();
    source.MatchWon.Clear();
    source.OpponentKilled.Clear();
    source.FlagCarrierKilled.Clear();
    source.PlayerAction.Clear();
    source.EnemyKilled.Clear();
    source.SpareEvent.Clear();
    source.KillStreak.Clear();
    source.WaveStarted.Clear();
    source.LobbyShown.Clear();
    source.SocialInteraction.Clear();
    source.PlayerJumped.Clear();
    source.SpecialKill.Clear();
    source.JetpackKill.Clear();
  }
};

// Every reporter's call reaches the listeners of its own event with what it passed, in the order of its arguments.
TEST(QuestMediator, EachNotifyReachesItsOwnEventWithItsArguments) {
  const ListenersGoWithTheTest leaving;
  QuestEventSource& source = QuestMediator::get_Instance();
  EXPECT_EQ(&source, &QuestMediator::get_Instance());
  Listener listener;
  listener.SubscribeAll(source);

  QuestMediator::NotifyMatchWon(8, "Docks");
  QuestMediator::NotifyOpponentKilled(2, 5, true, false, true, false);
  QuestMediator::NotifyFlagCarrierKilled();
  QuestMediator::NotifyPlayerAction(4);
  QuestMediator::NotifyEnemyKilled(-1, true);
  QuestMediator::NotifySpareEvent();
  QuestMediator::NotifyKillStreak();
  QuestMediator::NotifyWaveStarted(1);
  QuestMediator::NotifyLobbyShown();
  QuestMediator::NotifySocialInteraction("");
  QuestMediator::NotifyPlayerJumped();
  QuestMediator::NotifySpecialKill();
  QuestMediator::NotifyJetpackKill(false, true);

  EXPECT_EQ(listener.heard, (std::vector<std::string>{
                                R"(won {"Mode":8,"SceneName":"Docks"})",
                                R"(killed {"Mode":2,"WeaponCategory":5,"IsKindTwoKill":true,"ExtraFlag":false,)"
                                R"("VictimMarked":true,"VictimFlagged":false})",
                                "flag carrier",
                                R"(action {"Mode":4})",
                                R"(enemy {"WeaponCategory":-1,"OfflineFlag":true})",
                                "spare",
                                "streak",
                                R"(wave {"WaveNumber":1})",
                                "lobby",
                                R"(social {"Text":""})",
                                "jump",
                                "special",
                                R"(details {"VictimFlag":false,"KillerFlag":true})",
                            }));
}

// Listeners run in the order they came; one added twice hears twice, and one removal leaves it once. One that
// removes itself mid-raise is still called in that raise and not in the next.
TEST(QuestMediator, ListenersFollowMulticastRules) {
  const ListenersGoWithTheTest leaving;
  QuestEventSource& source = QuestMediator::get_Instance();
  std::vector<std::string> heard;
  struct Named {
    std::vector<std::string>* heard;
    std::string name;
    bool leave = false;
    void OnJump() {
      heard->push_back(name);
      if (leave) QuestMediator::get_Instance().PlayerJumped.Remove(this, &Named::OnJump);
    }
  };
  Named first{&heard, "first"};
  Named second{&heard, "second", true};
  source.PlayerJumped.Add(&first, &Named::OnJump);
  source.PlayerJumped.Add(&first, &Named::OnJump);
  source.PlayerJumped.Add(&second, &Named::OnJump);

  QuestMediator::NotifyPlayerJumped();
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "first", "second"}));
  heard.clear();
  source.PlayerJumped.Remove(&first, &Named::OnJump);
  QuestMediator::NotifyPlayerJumped();
  EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
  source.PlayerJumped.Remove(&first, &Named::OnJump);
  source.PlayerJumped.Remove(&first, &Named::OnJump);  // Not there any more: nothing changes.
  QuestMediator::NotifyPlayerJumped();                 // Nobody listens: nothing happens, nothing is logged.
  EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
}

// A listener that throws is logged with the report's text and reaches neither the reporter nor the other listeners,
// and the next report finds it again.
TEST(QuestMediator, AFailingListenerIsLoggedWithTheReportAndSparesTheOthers) {
  const ListenersGoWithTheTest leaving;
  QuestEventSource& source = QuestMediator::get_Instance();
  int failures = 0;
  struct Failing {
    int* calls;
    void OnWave(const WaveStartedEventArgs&) {
      ++*calls;
      throw std::runtime_error("broken quest");
    }
  } failing{&failures};
  Listener after;
  source.WaveStarted.Add(&failing, &Failing::OnWave);
  source.WaveStarted.Add(&after, &Listener::OnWave);
  {
    ExpectedErrors logged(R"(the quest event WaveStarted {"WaveNumber":3}: broken quest)");
    QuestMediator::NotifyWaveStarted(3);
    EXPECT_EQ(logged.count(), 1);
  }
  EXPECT_EQ(after.heard, (std::vector<std::string>{R"(wave {"WaveNumber":3})"}));
  ExpectedErrors again("the quest event WaveStarted");
  QuestMediator::NotifyWaveStarted(4);
  EXPECT_EQ(failures, 2);
  EXPECT_EQ(after.heard.size(), 2u);
}

}  // namespace
}  // namespace quenzo
