"""The sample's own tables, as the battle rules read them: cards, skills, buffs, targets, heroes' skills, stages and
their battles. They are run as the packer runs them, so the server and the client always know the same numbers."""

import json
import subprocess
from dataclasses import dataclass, field
from functools import cache
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
TABLES = ROOT / "sample" / "content" / "tables"
READER = ROOT / "tools" / "packer" / "read_rows.lua"
SECONDS_TO_RUN = 60


class TableError(Exception):
    pass


def rows(name, folder=TABLES, key="ID"):
    """The rows of one table by their key column, ID unless named; none when the sample authors no such table."""
    path = folder / f"{name}.lua"
    if not path.exists():
        return {}
    run = subprocess.run(
        ["lua5.3", "-E", str(READER), path.name],
        input=path.read_bytes(),
        capture_output=True,
        timeout=SECONDS_TO_RUN,
        check=False,
    )
    if run.returncode != 0:
        raise TableError(f"{path}: {run.stderr.decode(errors='replace')}")
    listed = json.loads(run.stdout.decode(errors="surrogateescape"))
    if not isinstance(listed, list):
        raise TableError(f"{path}: it does not return a list of rows")
    return {row[key]: row for row in listed if isinstance(row, dict) and key in row}


@dataclass(frozen=True)
class Effect:
    """One buff of a skill: what it does, and its numbers."""

    buff: int
    kind: str  # a member of the tables' ActiveEffect, "None" when the row names none
    amount: int
    second: int


@dataclass(frozen=True)
class Skill:
    id: int
    pointing: bool  # the player aims it
    creatures: bool  # it may be aimed at a unit
    heroes: bool  # it may be aimed at a hero
    effects: tuple[Effect, ...]
    side: str = "Free"  # whose units it may be aimed at: "Free" or "All", "Foe", "Ally"
    every: bool = False  # it is not aimed, and takes effect on every unit of the sides that `side` names
    life_limit: str = ""  # what an aimed unit's life must meet, as the Targets table writes it: "<=5"


@dataclass(frozen=True)
class Card:
    id: int
    cost: int
    atk: int
    life: int
    spell: bool
    fly: int  # 0 on the ground
    huge: bool
    skills: tuple[int, ...]
    passives: tuple[int, ...]
    formal: bool = True  # a deck may hold it; a hero's own skill card is not formal


@dataclass(frozen=True)
class HeroSkill:
    id: int
    hero: int
    card: int  # played as this card
    cost: int
    recharge: int
    auto: bool = False  # it acts by itself once its owner holds `cost` mana, and is never played


@dataclass(frozen=True)
class StageBattle:
    """The Battle row of a stage: who the enemy is and how the two sides begin."""

    stage: int
    id: int
    kind: str  # "Server", "Script", ...
    enemy_life: int
    enemy_mana: int
    enemy_hero: int
    my_life: int
    my_mana: int
    formation: dict = field(default_factory=dict)  # the enemy's opening board: node index to card id
    boss: bool = False  # the stage is a boss stage


#: The passive effects that the rules know.
HASTE, SKIP_ATTACK, ATK_CHANGE = "Haste", "SkipAttack", "AtkChange"
GIANT_INDEX = 98


class Catalogue:
    def __init__(self, folder=TABLES):
        self.cards = {id: _card(row) for id, row in rows("Cards", folder).items()}
        self.skills = {}
        buffs, targets = rows("Buffers", folder), rows("Targets", folder)
        for id, row in rows("Skills", folder).items():
            target = targets.get(row.get("EffectTarget", 0), {})
            effects = tuple(_effect(buff, buffs.get(buff, {})) for buff in row.get("Buffers", []))
            self.skills[id] = Skill(
                id=id,
                pointing=row.get("Pointing") == "Pointing" or row.get("Pointing") == 1,
                creatures=target.get("TargetType", "Creature") in ("Creature", "All", "Mix", "MixCreature"),
                heroes=bool(target.get("Summoner", False)),
                effects=effects,
                side=target.get("Side", "Free"),
                every=row.get("Pointing") == "NonPointing"
                and target.get("TargetType") == "Creature"
                and target.get("NumLimit", 1) == 0,
                life_limit=target.get("DefLimit", ""),
            )
        passives = rows("PassiveSkills", folder)
        self.passives = {id: row.get("PassiveEffectType", "TypeNone") for id, row in passives.items()}
        #: The number that each lasting state carries: how much attack an "AtkChange" gives.
        self.passive_parms = {id: row.get("Parm", 0) for id, row in passives.items()}
        self.hero_skills = {
            id: HeroSkill(
                id,
                row.get("Hero", 0),
                row.get("CardID", 0),
                row.get("SkillCost", 0),
                row.get("RechargeTime", 0),
                row.get("SkillType") == "Auto",
            )
            for id, row in rows("HeroeUniqueSkills", folder).items()
        }
        #: Each hero's first class.
        self.hero_jobs = {id: next(iter(row.get("Jobs", [])), 0) for id, row in rows("Heroes", folder).items()}
        self.stages = rows("Stage", folder)
        self.battles = rows("Battle", folder)
        #: The hero that each of the tower's enemies fights as.
        self.tower_enemy_heroes = {
            id: row.get("EnemyHero", 0) for id, row in rows("InfiEnemy", folder, key="EnemyID").items()
        }

    def card(self, id):
        """None for a card that the tables do not know."""
        return self.cards.get(id)

    def hero_skill_of(self, hero):
        """The skill that the hero plays; its skills that act by themselves are not among them."""
        return next((skill for skill in self.hero_skills.values() if skill.hero == hero and not skill.auto), None)

    def auto_skills_of(self, hero):
        return [skill for skill in self.hero_skills.values() if skill.hero == hero and skill.auto]

    def stage_battle(self, stage):
        """The first Battle row of the stage, or none."""
        row = self.stages.get(stage)
        battle = row and next(iter(row.get("BattleIds", [])), None)
        if battle is None or battle not in self.battles:
            return None
        return _stage_battle(stage, self.battles[battle], row.get("IsBoss") == "BossStage")

    def makes_battle(self, stage):
        """Whether the room of the stage is a battle: a story stage and a map event are not."""
        row = self.stages.get(stage)
        return not row or row.get("stageType") not in ("Story", "Map")

    def script_stages(self):
        """The stages whose battle is played from a packaged record, in the order of their ids."""
        return [stage for stage in sorted(self.stages) if (b := self.stage_battle(stage)) and b.kind == "Script"]

    def giant(self):
        """The first giant among the cards, or none."""
        return next((card for card in self.cards.values() if card.huge and not card.spell), None)


def _card(row):
    return Card(
        id=row["ID"],
        cost=row.get("Cost", 0),
        atk=row.get("Atk", 0),
        life=row.get("Def", 0),
        spell=bool(row.get("IsMagic", False)),
        fly=row.get("FlyLayer", 0),
        huge=bool(row.get("IsHuge", False)),
        skills=tuple(row.get("SkillList", [])),
        passives=tuple(row.get("PassiveSkilllist", [])),
        formal=bool(row.get("IsFormal", 0)),
    )


def _effect(id, row):
    return Effect(id, row.get("ActiveEffect", "None"), row.get("Parm1", 0), row.get("Parm2", 0))


def _stage_battle(stage, row, boss):
    slots = {index: row.get(f"Op{index + 1}", 0) for index in range(6)} | {GIANT_INDEX: row.get("OpBoss", 0)}
    return StageBattle(
        stage=stage,
        id=row["ID"],
        kind=row.get("StageType", "Server"),
        enemy_life=row.get("EmenyLife", 0),
        enemy_mana=row.get("EmenyMana", 0),
        enemy_hero=row.get("EmenyHero", 0),
        my_life=row.get("MyLife", 0),
        my_mana=row.get("MyMana", 0),
        formation={index: card for index, card in slots.items() if card},
        boss=boss,
    )


@cache
def sample():
    """The sample's catalogue, read once."""
    return Catalogue()
