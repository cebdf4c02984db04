// The sub-procedures that show one card arriving on one board position: the card's model builder is loaded, the slot
// creates the card's entity (or replaces the model of the one standing there), a card that is not yet born shows its
// face-down card, and then each variant runs its own after-put step.
//
//   co_yield TimingMgr::WaitUntilDone(BattleAPI::StartPutCardToFormation(pointer, card, false, true));

#pragma once

#include <string>

#include "battle/acts/battle_co_sub_base.h"
#include "battle/model/actions/battle_action_records.h"
#include "battle/model/board/battle_pos_pointer.h"

namespace QVClient::Battle {

class BattleFullField;
class BattleUnitDataModel;
class ZRCard;

/// What every put-card record tells: where, which card, and how it is put.
struct ISubPutCardParam : ISubCoParam {
    virtual ~ISubPutCardParam() = default;
    virtual BattlePosPointer pointer() const = 0;
    virtual Ref<ZRCard> cardData() const = 0;
    /// The model of the entity standing there is replaced instead of a new entity being made.
    virtual bool isReplaceModel() const = 0;
    /// The face-down card is put, and given a moment, before the model loads.
    virtual bool isInitKouPaiFirst() const = 0;
};

/// The position and card that every variant's record holds; both flags are off unless a variant keeps one.
struct PutCardParamBase : ISubPutCardParam {
    PutCardParamBase(std::string sName, BattlePosPointer pointer, Ref<ZRCard> card);

    BattlePosPointer pointer() const override;
    void Setpointer(BattlePosPointer value);
    Ref<ZRCard> cardData() const override;
    void SetcardData(Ref<ZRCard> value);
    bool isReplaceModel() const override;
    bool isInitKouPaiFirst() const override;

private:
    BattlePosPointer mPointer;
    Ref<ZRCard> mCardData;
};

namespace detail {
/// Whether the card's row makes it a giant.
bool IsHugeCard(const Ref<ZRCard>& card);
/// A hero-skill card counts as the same card by its type, any other by its unique id; nothing shown counts as well.
bool ShowsSameCard(const Ref<ZRCard>& shown, const Ref<ZRCard>& card);
/// The card registered for the entity standing at the position, or none.
Ref<ZRCard> CardStandingAt(BattlePosPointer pointer);
}  // namespace detail

class BattleSubPutCardBase : public BattleCoSubBase {
public:
    NO_SCRIPT Routine DoExcecute(Boxed<ISubCoParam> param) override;
    /// Whether the new entity is seen at once: when its card is born.
    virtual bool GetLoadedVisible(Ref<BattleUnitDataModel> unit);
    /// The put itself, ending with the after-put step.
    NO_SCRIPT virtual Routine DoExcecuteEvent(Boxed<ISubCoParam> param);
    /// The variant's own step once the entity exists; nothing here.
    NO_SCRIPT virtual Routine CallBackAfterPut(Boxed<ISubCoParam> param, Ref<BattleFullField> fullField);
};

/// A card that appears through an action: shown, selected, given its abilities and its buff HUD once born.
class BattleSubPutCard_Appear : public BattleSubPutCardBase {
public:
    struct Param : PutCardParamBase {
        Param(std::string sName, BattlePosPointer pointer, Ref<ZRCard> card, Ref<BattleActionHit> hit, bool byHuge);

        Ref<BattleActionHit> hitData() const;
        void SethitData(Ref<BattleActionHit> value);
        /// It came with a giant, and plays the appear-by-giant sequence.
        bool isByHuge() const;
        void SetisByHuge(bool value);

    private:
        Ref<BattleActionHit> mHitData;
        bool mIsByHuge = false;
    };

    std::string CoTag() const override;
    NO_SCRIPT Routine CallBackAfterPut(Boxed<ISubCoParam> param, Ref<BattleFullField> fullField) override;
};

/// A unit whose model changes; the change-card act shows the rest once this has ended.
class BattleSubPutCard_ChangeCard : public BattleSubPutCardBase {
public:
    struct Param : PutCardParamBase {
        Param(std::string sName, BattlePosPointer pointer, Ref<ZRCard> card, bool replaceModel);

        bool isReplaceModel() const override;
        void SetisReplaceModel(bool value);

    private:
        bool mIsReplaceModel = false;
    };

    std::string CoTag() const override;
};

/// A specially summoned card: created hidden, for the summon to show later.
class BattleSubPutCard_Summon : public BattleSubPutCardBase {
public:
    struct Param : PutCardParamBase {
        Param(std::string sName, BattlePosPointer pointer, Ref<ZRCard> card);
    };

    std::string CoTag() const override;
    bool GetLoadedVisible(Ref<BattleUnitDataModel> unit) override;
    NO_SCRIPT Routine CallBackAfterPut(Boxed<ISubCoParam> param, Ref<BattleFullField> fullField) override;
};

/// A formation card put by the player's own deployment or shown again by a formation re-sync.
class BattleSubPutCard_ToFormation : public BattleSubPutCardBase {
public:
    struct Param : PutCardParamBase {
        Param(std::string sName, BattlePosPointer pointer, Ref<ZRCard> card, bool borned, bool initKouPaiFirst);

        /// A born card is shown with its slot light and buff HUD.
        bool isBorned() const;
        void SetisBorned(bool value);
        bool isInitKouPaiFirst() const override;
        void SetisInitKouPaiFirst(bool value);

    private:
        bool mIsBorned = false;
        bool mIsInitKouPaiFirst = false;
    };

    std::string CoTag() const override;
    NO_SCRIPT Routine CallBackAfterPut(Boxed<ISubCoParam> param, Ref<BattleFullField> fullField) override;
};

}  // namespace QVClient::Battle
