"""What an account owns and has done: the state that entering the game tells, the deck edits that change it, the
activities and mail that the client asks for, and the gifts that it takes from the mail. The server knows the sample's
cards only by their ids."""

import copy
from collections import Counter

import wire
from wire import ID, ErrorCode

Deck = wire.DeckLibrarySimple.DeckSimple
Prize = wire.PrizeInfoSimple.PrizeSimple

# Copies of each card. The Grey Shepherd, of whom a deck may hold one, is owned twice; Undertow not at all.
STARTER_CARDS = {card: 3 for card in (1001, 1002, 1003, 1004, 1005, 1006, 2001, 2002)}
STARTER_CARDS |= {card: 3 for card in (1101, 1102, 1103, 1105, 1106, 2101, 2102, 2103, 2104)}
STARTER_CARDS |= {card: 3 for card in (1201, 1202, 1203, 1204, 1205, 1206, 2201, 2202)}
STARTER_CARDS[1104] = 2

# A deck may list what the account does not own: the client keeps only the copies that it has.
STARTER_DECKS = [
    dict(did=1, name="雷恩的提灯", hero=1, job=1, skill=501, cards=[1001, 1001, 1001, 2001, 2001, 1101, 2203]),
    dict(did=2, name="潮水回转", hero=2, job=2, skill=502, cards=[1201, 1201, 1202] + [2201] * 4),
]
HERO_EQUIPS = {1: [0, 5001, 0, 0]}

# Wren is the account's own; Tamsin waits to be challenged, and has grown a little fond already.
STARTER_HEROES = [
    dict(hero=1, unlockState=2, favor=0, favorLv=0, curSkin=101),
    dict(hero=2, unlockState=1, favor=40, favorLv=1, curSkin=0),
]
DAILY_FAVORS = [dict(hero=2, totalFavor=10, battleFavor=5)]
CLAIMED_FAVOR_REWARDS = [3]

# The lantern fair is open, the long watch extended, and the third activity over, with progress left from it.
ACTIVITIES = [(1, wire.ActivityStatus.Open), (2, wire.ActivityStatus.Extend), (3, wire.ActivityStatus.Close)]
ACTIVITY_PROGRESS = [(1, 101, 2, 0), (1, 102, 1, 1), (2, 201, 1, 0), (3, 301, 5, 0)]  # activity, event, value, done
LOGIN_PROGRESS = [(101, 2, 0)]  # by event

#: The gift code that the server knows, which the welcome letter gives.
GIFT_CODE = "MOOR-LANTERN"

#: The item of the account's gold; any other item that a letter brings is a card of the same id.
GOLD_ITEM = 7001

MAIL = [
    dict(
        mid=1,
        title="欢迎来到荒原",
        content=f"别离开小路，也别让提灯熄灭。\n礼包码：{GIFT_CODE}",
        tmpId=1,
        expireTime=1_830_000_000,
        attachList=[dict(itemId=7001, count=100)],
    ),
    dict(
        mid=2,
        title="你自己的猎犬",
        content="它从渡口一路跟着你。",
        tmpId=2,
        expireTime=1_830_000_000,
        attachList=[dict(itemId=1001, count=1)],
    ),
]


class Holdings:
    """An account's own copy, which its requests change."""

    def __init__(self):
        self.cards = dict(STARTER_CARDS)
        self.decks = {deck["did"]: Deck(**deck) for deck in STARTER_DECKS}
        self.passed_stages = []
        self.passed_chapters = []
        #: The letters whose gifts have been taken: they stay in the mail, with nothing enclosed.
        self.taken_mail = set()

    def card_library(self):
        cards = [wire.CardLibrarySimple.CardSimple(cid=card, count=count) for card, count in self.cards.items()]
        return wire.CardLibrarySimple(cards=cards)

    def deck_library(self):
        return wire.DeckLibrarySimple(decks=[copy.deepcopy(deck) for deck in self.decks.values()])

    def pve_info(self):
        Simple = wire.PVEInfoSimple
        chapters = [Simple.ChapterSimple(cid=chapter, isPassed=True) for chapter in self.passed_chapters]
        stages = [Simple.StageSimple(sid=stage, isPassed=True) for stage in self.passed_stages]
        return Simple(chapters=chapters, stages=stages)

    def missing_copies(self, deck):
        """The first card of which the deck lists more copies than the account owns, or None."""
        listed = Counter(deck.cards)
        return next((card for card, copies in listed.items() if copies > self.cards.get(card, 0)), None)

    def pass_stage(self, stage):
        if stage not in self.passed_stages:
            self.passed_stages.append(stage)


def holdings_of(connection):
    return holdings_of_player(connection.player)


def holdings_of_player(player):
    if player.holdings is None:
        player.holdings = Holdings()
    return player.holdings


def traveller_name(user):
    """The name that the naming window gives the traveller: the account's, with a capital, as the stories say it. It
    must differ from the account's id, which is the name of a traveller not yet named: that is how the client tells
    whether to ask."""
    named = user[:1].upper() + user[1:]
    return named if named != user else "旅人" + user


def player_name(connection):
    """The name that the server gives the account: the traveller's once named, its id until then."""
    return traveller_name(connection.user) if connection.player.named else connection.user


def entry_state(connection):
    """The fields of the enter-game reply that tell what the account owns and has done."""
    holdings = holdings_of(connection)
    heroes = wire.HeroLibrarySimple(
        heros=[wire.HeroSimple(**hero) for hero in STARTER_HEROES],
        dailyFavors=[wire.HeroDailyFavor(**favor) for favor in DAILY_FAVORS],
        rewardInfo=wire.HeroFavorRewardInfo(rewardId=CLAIMED_FAVOR_REWARDS),
    )
    return dict(
        playerInfo=wire.PlayerInfoSimple(
            name=player_name(connection),
            gender=connection.player.gender,
            money=connection.player.gold,
            level=2,
            exp=150,
        ),
        cardLibrary=holdings.card_library(),
        deckLibrary=holdings.deck_library(),
        heroLibrary=heroes,
        heroEquips=[wire.HeroEquipSimple(hero=hero, equips=equips) for hero, equips in HERO_EQUIPS.items()],
        pveInfo=holdings.pve_info(),
        activity=[
            wire.ActivitySimple(actID=event, value=value, completeCount=done) for event, value, done in LOGIN_PROGRESS
        ],
    )


def on_edit_deck(connection, request):
    """Keeps the deck under its id, new or not, unless it lists cards that the account does not own."""
    holdings = holdings_of(connection)
    deck = request.deck if request.HasField("deck") else None
    if deck is None or deck.did <= 0:
        connection.send(ID.EDIT_DECK_REP, wire.EditDeckResponse(error=ErrorCode.DECK_NOT_FIND))
    elif holdings.missing_copies(deck) is not None:
        connection.send(ID.EDIT_DECK_REP, wire.EditDeckResponse(error=ErrorCode.CARD_NOT_ENOUGH, deck=deck))
    else:
        holdings.decks[deck.did] = copy.deepcopy(deck)
        connection.send(ID.EDIT_DECK_REP, wire.EditDeckResponse(error=ErrorCode.SUCCESS, deck=deck))


def on_get_activities(connection, request):
    infos = [wire.ActivityInfo(actID=activity, status=status) for activity, status in ACTIVITIES]
    data = [
        wire.ActivityEventData(actID=activity, eventID=event, value=value, completeCount=done)
        for activity, event, value, done in ACTIVITY_PROGRESS
    ]
    connection.send(ID.GET_ACTIVITIES_REP, wire.GetActitiviesResponse(activities=infos, data=data))


def mail_of(holdings):
    """The letters as the account holds them: a letter whose gift was taken encloses nothing more."""
    return [mail | {"attachList": [] if mail["mid"] in holdings.taken_mail else mail["attachList"]} for mail in MAIL]


def on_get_mail(connection, request):
    gifts = [
        wire.GiftInfoSimple(**(mail | {"attachList": [Prize(**prize) for prize in mail["attachList"]]}))
        for mail in mail_of(holdings_of(connection))
    ]
    connection.send(ID.GET_GIFTINFO_REP, wire.GetGiftInfoResponse(error=ErrorCode.SUCCESS, gifts=gifts))


def on_receive_gift(connection, request):
    """Gives what the letter encloses, once: its gold to the account's gold, its cards to the collection. The letter
    stays, enclosing nothing; a letter that encloses nothing, or that the account has not, gives nothing."""
    holdings = holdings_of(connection)
    mail = next((mail for mail in mail_of(holdings) if mail["mid"] == request.mid), None)
    if mail is None or not mail["attachList"]:
        connection.send(
            ID.RECEIVE_GIFT_REP, wire.ReceiveGiftResponse(error=ErrorCode.MAIL_CANNOT_FIND, mid=request.mid)
        )
        return
    holdings.taken_mail.add(mail["mid"])
    player = connection.player
    cards = []
    for prize in mail["attachList"]:
        if prize["itemId"] == GOLD_ITEM:
            player.gold += prize["count"]
        else:
            holdings.cards[prize["itemId"]] = holdings.cards.get(prize["itemId"], 0) + prize["count"]
            cards.append(prize["itemId"])
    given = wire.PrizeInfoSimple(
        prize=[Prize(**prize) for prize in mail["attachList"]],
        money=wire.MoneySimple(gold=player.gold),
        # The new totals of the cards given.
        cards=[
            wire.CardLibrarySimple.CardSimple(cid=card, count=holdings.cards[card]) for card in dict.fromkeys(cards)
        ],
    )
    connection.send(
        ID.RECEIVE_GIFT_REP, wire.ReceiveGiftResponse(error=ErrorCode.SUCCESS, mid=mail["mid"], prize=given)
    )


HANDLERS = {
    ID.EDIT_DECK_REQ: on_edit_deck,
    ID.GET_ACTIVITIES_REQ: on_get_activities,
    ID.GET_GIFTINFO_REQ: on_get_mail,
    ID.RECEIVE_GIFT_REQ: on_receive_gift,
}
