"""The spells' and skills' rules of the stand-in server's battles: which cards and hero skills may be aimed where, and
what their buffs do once the fight casts them: damage and healing, lasting states, silence, destruction, units sent
back to the hand, cards drawn and spells made cheaper; and the charges and hero skills that act by themselves.

`SkillRules` is a part of the battle (`rules.Duel`), whose state and reports it uses."""

import wire
from board import (
    HERO_INDEX,
    MAX_HAND,
    SIDES,
    SILENCED,
    SKILL_INDEX,
    InHand,
    Kind,
    Status,
    field_of,
    hero_info,
    log,
    other,
)
from catalogue import ATK_CHANGE


#: The effects that fall on the caster's side rather than on a unit or hero.
SIDE_EFFECTS = ("Draw", "HandChangeCost")


def meets(value, limit):
    """Whether the value meets a limit as the Targets table writes it ("<=5", ">2", "=3", "<>1"); an empty one always
    holds, and one that cannot be read never does, as the client reads them."""
    if not limit:
        return True
    limit = "".join(limit.split())
    for text, holds in (
        ("<>", lambda a, b: a != b),
        (">=", lambda a, b: a >= b),
        ("<=", lambda a, b: a <= b),
        (">", lambda a, b: a > b),
        ("<", lambda a, b: a < b),
        ("=", lambda a, b: a == b),
    ):
        if text in limit:
            try:
                return holds(value, int(limit.replace(text, "", 1)))
            except ValueError:
                return False
    return False


class SkillRules:
    """The rules of the spells and skills, for the battle that takes them in: its deployment checks a spell's or the hero
    skill's target here, and its fight casts them and lets the charges act."""

    def use_skill(self, side, move):
        skill_row = side.skill
        if skill_row is None or move.cardUid not in (skill_row.card, skill_row.id):
            return f"the hero has no skill {move.cardUid}"
        if side.skill_cd > 0:
            return f"the hero skill is ready in {side.skill_cd} rounds"
        if skill_row.cost > side.mana:
            return f"the hero skill costs {skill_row.cost} and only {side.mana} mana is left"
        card = self.catalogue.card(skill_row.card)
        skill = card and self.skill_of(card)
        if skill is None:
            return "the hero skill's card has no skill"
        fault = self.check_target(side, skill, move)
        if fault:
            return fault
        side.mana -= skill_row.cost
        side.skill_cd = skill_row.recharge
        target = move.target if move.HasField("target") else None
        side.pending.append((field_of(side.number, SKILL_INDEX), skill, target, None))
        return None

    def skill_of(self, card):
        return next((self.catalogue.skills[id] for id in card.skills if id in self.catalogue.skills), None)

    def check_target(self, side, skill, move):
        if skill is None:
            return "the spell has no skill"
        if not skill.pointing:
            return None
        if not move.HasField("target"):
            return "the spell needs a target"
        if self.target_place(skill, move.target, side.number) is None:
            return f"nothing to aim at on side {move.target.side} with the id {move.target.uid}"
        return None

    def target_place(self, skill, target, caster):
        """The node of the aimed unit or hero, or none when the skill cannot be aimed there."""
        if target.side not in self.sides:
            return None
        if (skill.side == "Foe" and target.side == caster) or (skill.side == "Ally" and target.side != caster):
            return None
        if target.uid == 0:
            return HERO_INDEX if skill.heroes else None
        index, unit = self.sides[target.side].unit_by_uid(target.uid)
        if index is None or not skill.creatures or not meets(unit.life, skill.life_limit):
            return None
        return index

    def cast(self, side, caster, skill, target, card):
        if card is not None:
            side.cemetery.append(card.card.id)
        if skill.every:
            # Not aimed: it falls on every unit of the sides that it names, in the order of their places.
            numbers = {"Foe": [other(side.number)], "Ally": [side.number]}.get(skill.side, list(SIDES))
            places = [(self.sides[n], index) for n in numbers for index in sorted(self.sides[n].board)]
            b2 = None
        elif target is not None:
            place = self.target_place(skill, target, side.number)
            if place is None:
                # The aimed unit fell before the spell took effect: it fizzles, and its mana stays spent.
                self.act(Kind.Skill, caster, skillId=skill.id, heros=[hero_info(side)])
                return
            places = [(self.sides[target.side], place)]
            b2 = field_of(target.side, place)
        else:
            places = []
            b2 = None
        hits, dead, returned = [], [], []
        for effect in skill.effects:
            if effect.kind in SIDE_EFFECTS:
                hits += self.apply_to_side(side, effect, caster)
                continue
            if not places:
                log(f"the buff {effect.buff} ({effect.kind}) has no target, and does nothing")
            for aimed, place in places:
                hits += self.apply(aimed, place, effect, caster, dead, returned)
        self.act(Kind.Skill, caster, b2, skillId=skill.id, hits=hits, heros=[hero_info(s) for s in self.sides.values()])
        self.bury(dead)
        self.send_home(returned)
        self.check_heroes()

    def apply_to_side(self, side, effect, caster):
        """An effect on the caster's side as a whole rather than on a unit: cards drawn, spells made cheaper."""
        if effect.kind == "Draw":
            self.draw(side, max(effect.amount, 1), Kind.Deal, attacker=caster)
            return []
        side.spell_discount += max(effect.amount, 1)
        return [wire.Hit(field=field_of(side.number, HERO_INDEX), attacker=caster, bufferId=effect.buff)]

    def apply(self, aimed, place, effect, caster, dead, returned):
        unit = aimed.board.get(place)
        where = field_of(aimed.number, place)
        if effect.kind == "Damage":
            return [self.hurt(aimed, place, effect.amount, caster, effect.buff, dead)]
        if effect.kind == "RestoreHP":
            if unit:
                unit.life = min(unit.max_life, unit.life + effect.amount)
            else:
                aimed.life = min(aimed.max_life, aimed.life + effect.amount)
            # A heal's hit tells the life gained, which the client adds, as it subtracts a damage's.
            return [self.report(aimed, place, effect.amount, caster, effect.buff)]
        if effect.kind == "Silence" and unit:
            unit.skills, unit.passives, unit.fleeting = [], [SILENCED], []
            return [self.report(aimed, place, 0, caster, effect.buff)]
        if effect.kind == "GiveAbilities" and unit:
            # The buff gives the lasting state that it names; one that changes attack changes it at once. A second
            # number of 1 makes it last only the round.
            passive = effect.amount
            if passive not in unit.passives:
                unit.passives.append(passive)
                if self.catalogue.passives.get(passive) == ATK_CHANGE:
                    unit.atk += self.catalogue.passive_parms.get(passive, 0)
                if effect.second == 1:
                    unit.fleeting.append(passive)
            return [self.report(aimed, place, 0, caster, effect.buff)]
        if effect.kind == "Destroy" and unit:
            if place not in [p for s, p in dead if s is aimed]:
                dead.append((aimed, place))
            return [self.report(aimed, place, 0, caster, effect.buff)]
        if effect.kind == "BackHand" and unit:
            # The unit shows its return here; it leaves the board and comes into the hand after the cast.
            returned.append((aimed, place, effect.buff))
            related = wire.CardRelated(
                uid=unit.uid, cid=unit.card.id, cost=unit.card.cost, locationStatus=Status.FIELD_TO_HAND
            )
            return [wire.Hit(field=where, attacker=caster, bufferId=effect.buff, card=related)]
        if unit is None and effect.kind in ("Silence", "GiveAbilities", "Destroy", "BackHand"):
            log(f"the buff {effect.buff} ({effect.kind}) finds no unit on {aimed.number}:{place}, and does nothing")
            return []
        log(f"the buff {effect.buff} has the effect {effect.kind}, which the rules do not know; it does nothing")
        return [wire.Hit(field=where, attacker=caster, bufferId=effect.buff)]

    def send_home(self, returned):
        """Units sent back to their owners' hands leave the board and come into the hand as the cards they were; a
        full hand has no room, and the card goes to the cemetery."""
        for side, place, buff in returned:
            unit = side.board.pop(place, None)
            if unit is None:
                continue
            where = field_of(side.number, place)
            self.act(Kind.Disappear, where, hits=[wire.Hit(field=where)])
            card = InHand(unit.uid, unit.card)
            if len(side.hand) >= MAX_HAND:
                side.cemetery.append(unit.card.id)
                status = Status.FIELD_TO_CEMETERY
            else:
                side.hand.append(card)
                status = Status.ENTER_HAND
            related = wire.CardRelated(uid=card.uid, cid=card.card.id, cost=side.cost_of(card), locationStatus=status)
            hero = field_of(side.number, HERO_INDEX)
            self.act(
                Kind.ChangeLocation,
                hero,
                hits=[wire.Hit(field=hero, bufferId=buff, card=related)],
                heros=[hero_info(side)],
            )

    def charges(self, side):
        """Each unit of the side with a charge skill that the round's mana meets takes the skill's other buffs on its
        own hero: the lantern keeper heals it. The hero's skills that act by themselves act in the same way."""
        for index, unit in sorted(side.board.items()):
            if not unit.materialized or self.is_over:
                continue
            for skill in (self.catalogue.skills.get(id) for id in unit.skills):
                charge = skill and next((e for e in skill.effects if e.kind == "Charge"), None)
                if charge is None or side.max_mana < charge.amount:
                    continue
                caster, hero = field_of(side.number, index), field_of(side.number, HERO_INDEX)
                hits = [wire.Hit(field=caster, attacker=caster, bufferId=charge.buff)]
                dead, returned = [], []
                for effect in skill.effects:
                    if effect is not charge:
                        hits += self.apply(side, HERO_INDEX, effect, caster, dead, returned)
                self.act(Kind.Skill, caster, hero, skillId=skill.id, hits=hits, heros=[hero_info(side)])
                self.bury(dead)
                self.check_heroes()
        # The hero's own skills that act by themselves do so once the round's mana reaches their cost.
        for row in self.catalogue.auto_skills_of(side.hero):
            card = self.catalogue.card(row.card)
            skill = card and self.skill_of(card)
            if skill is None or side.max_mana < row.cost or self.is_over:
                continue
            caster, hero = field_of(side.number, SKILL_INDEX), field_of(side.number, HERO_INDEX)
            hits, dead = [], []
            for effect in skill.effects:
                hits += self.apply(side, HERO_INDEX, effect, caster, dead, [])
            self.act(Kind.Skill, caster, hero, skillId=skill.id, hits=hits, heros=[hero_info(side)])
            self.check_heroes()
