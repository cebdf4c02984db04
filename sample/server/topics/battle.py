"""A battle against the server: one round on an empty board, which the player wins unless they surrender."""

import wire
from topics.holdings import holdings_of
from wire import ID, ErrorCode

Step = wire.BattleReconnectionResponse.StepType

OWN_SIDE, ENEMY_SIDE = 1, 2
WIN, LOSE = 1, 2
LIFE = 20
THINKING_SECONDS = 60
THINKING_TIME = THINKING_SECONDS * 10_000_000  # in units of 100 ns


class Battle:
    room_type = wire.RoomType.PVE_ROOM

    def __init__(self, user, request):
        self.token = f"battle-{user}"
        self.room_token = f"room-{user}"
        self.chapter = request.cid
        self.stage = request.sid
        self.step = Step.NOT_CHANGE
        self.round = 0
        self.won = False

    @property
    def is_over(self):
        return self.step == Step.END

    def room(self):
        return dict(roomType=self.room_type, token=self.token, roomToken=self.room_token)

    def boards(self):
        heroes = (wire.HeroInfo(side=side, curHP=LIFE, maxHP=LIFE) for side in (OWN_SIDE, ENEMY_SIDE))
        return [wire.BattlerSimple(heroInfo=hero) for hero in heroes]

    def state(self):
        """What both the start and a reconnection tell."""
        infos = [wire.BattlerInfoSimple(side=side) for side in (OWN_SIDE, ENEMY_SIDE)]
        timing = dict(roundNum=self.round, waitingTime=THINKING_TIME)
        return dict(side=OWN_SIDE, battlers=self.boards(), infos=infos, **timing, **self.room())


def at_step(*steps):
    """Makes a handler of a function of the battle. A request that comes at any other step is ignored."""

    def decorate(play):
        def handler(connection, request):
            battle = connection.player.battle
            if battle and battle.step in steps:
                play(connection, battle)

        return handler

    return decorate


def on_create_room(connection, request):
    battle = connection.player.battle = Battle(connection.user, request)
    connection.send(ID.CREATE_PVEROOM_REP, wire.CreatePVERoomResponse(error=ErrorCode.SUCCESS))
    connection.send(ID.PUSH_BATTLEWAITING, wire.PushBattleWaiting(overtime=THINKING_SECONDS, **battle.room()))


def on_reconnect(connection, request):
    reply = wire.BattleReconnectionResponse(error=ErrorCode.SESSION_NOT_FIND)
    if battle := connection.player.battle:
        result = dict(selfWin=battle.won, enemyWin=battle.is_over and not battle.won)
        reply = wire.BattleReconnectionResponse(error=ErrorCode.SUCCESS, step=battle.step, **result, **battle.state())
    connection.send(ID.BATTLE_RECONNECTION_REP, reply)


@at_step(Step.NOT_CHANGE)
def on_ready(connection, battle):
    battle.step = Step.BEFORE_CHANGE_CARD
    connection.send(ID.BATTLE_START_REP, wire.BattleStartResponse(**battle.state()))


@at_step(Step.BEFORE_CHANGE_CARD)
def on_change_cards(connection, battle):
    battle.step = Step.BEFORE_DEPLOYMENT
    battle.round = 1
    connection.send(ID.CHANGE_CARD_REP, wire.ChangeCardResponse())
    connection.send(ID.DEAL_STEP_REP, wire.DealStepResponse(roundNum=battle.round))
    start = wire.DeploymentStartResponse(waitingTime=THINKING_TIME, battlers=battle.boards())
    connection.send(ID.DEPLOYMENT_START_REP, start)


@at_step(Step.BEFORE_DEPLOYMENT)
def on_deployed(connection, battle):
    battle.step = Step.SHOW
    connection.send(ID.FIGHT_START_REP, wire.FightStartResponse(roundNum=battle.round, battlers=battle.boards()))
    connection.send(ID.FIGHT_STEP_REP, wire.FightStepResponse(roundNum=battle.round))


@at_step(Step.SHOW)
def on_shown(connection, battle):
    finish(connection, battle, won=True)


@at_step(Step.BEFORE_CHANGE_CARD, Step.BEFORE_DEPLOYMENT, Step.SHOW)
def on_surrender(connection, battle):
    finish(connection, battle, won=False, surrendered=OWN_SIDE)


def finish(connection, battle, won, surrendered=0):
    battle.step = Step.END
    battle.won = won
    if won:
        holdings_of(connection).pass_stage(battle.stage)
    end = wire.BattleEndResponse(winInfo=WIN if won else LOSE, roundNum=battle.round, quit=surrendered)
    connection.send(ID.BATTLE_END_REP, end)
    connection.send(ID.PUSH_PVECOMPLETE, wire.PushPVEComplete(chapter=battle.chapter, stage=battle.stage, isWin=won))


HANDLERS = {
    ID.CREATE_PVEROOM_REQ: on_create_room,
    ID.BATTLE_RECONNECTION_REQ: on_reconnect,
    ID.BATTLE_READY_REQ: on_ready,
    ID.CHANGE_CARD_REQ: on_change_cards,
    ID.DEPLOYMENT_COMPLETE_REQ: on_deployed,
    ID.SHOW_END_REQ: on_shown,
    ID.QUIT_BATTLE_REQ: on_surrender,
}
