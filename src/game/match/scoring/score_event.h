#pragma once

#include "engine/base/enum_names.h"

namespace quenzo {

// What the announcer rewards or remarks on. ScoreEventTable has the points, terms and icons. Item tables hold these
// numbers, so never change one.
QUENZO_ENUM(ScoreEvent, Reserved0 = 0, Reserved1, Reserved2, Reserved3, Reserved4, Reserved5, Reserved6,
            MountDestroyed = 7, DeployableKill = 8, Kill = 9, HeadShot = 10, LongShot = 11, InvisibleVictim = 12,
            DoubleHeadShot = 13, FlagCarrierKill = 14, Assist = 15, TeamAssist = 16, Revenge = 17, AirborneKill = 18,
            AirborneVictim = 19, BlastJumpKill = 20, MeleeKills1 = 21, MeleeKills2, MeleeKills3, MeleeKills5,
            MeleeKills7, PrimaryKills3 = 26, PrimaryKills5, PrimaryKills7, BackupKills3 = 29, BackupKills5,
            BackupKills7, SpecialKills3 = 32, SpecialKills5, SpecialKills7, SniperKills3 = 35, SniperKills5,
            SniperKills7, HeavyKills3 = 38, HeavyKills5, HeavyKills7, FlagCapture1 = 41, FlagCapture2, FlagCapture3,
            Streak2 = 44, Streak3, Streak4, Streak5, Streak6, Streak10, Streak20, Streak50, StreakEnded1 = 52,
            StreakEnded2, StreakEnded3, StreakEnded4, StreakEnded5, StreakEnded6, StreakEnded7, StreakEnded8,
            GrenadeKill = 60, BlastKill = 61, PointCapture = 62, SoloCapture1 = 63, SoloCapture2, SoloCapture3,
            TeamTarget1 = 66, TeamTarget3, TeamTarget5, TeamTarget10, SelfKill = 70, Resurrection = 71, GadgetKill = 72,
            MarkedVictim = 73, GambleWon = 74, GambleLost = 75, BarrierDestroyed = 76, Retaliation = 77, FlaskKill = 78,
            ReflectedKill = 79, PinnedKill = 80, ZapKill = 81, StingKill = 82, MineKill = 83, TotemKill = 84,
            DragonKill = 85, PetKills2 = 86, PetKills3, PetKills5, MountKills1 = 89, MountKills2, MountKills3,
            GadgetKills3 = 92, GadgetKills5, GadgetKills9, None = 95, PetKill = 96, PetDefeated = 97);

}  // namespace quenzo
