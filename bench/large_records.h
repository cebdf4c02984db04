// The two largest messages that a server sends, filled as they are in play.

#pragma once

#include "protocol/record_layout.h"
#include "protocol/records/battle_flow.h"
#include "protocol/records/player_state.h"

namespace Protocol {

/// Fills every field of a record, and of the records in it.
class Filler {
public:
    explicit Filler(int listLength) : listLength(listLength) {}

    void Fill(Record& record) {
        for (const Field& field : record.GetLayout().fields) {
            bool isList = field.kind >= FieldKind::Int32List;
            for (int count = isList ? listLength : 1; count > 0; --count) field.Add(record, ValueFor(field));
        }
    }

    template <class T>
    Ref<T> Filled() {
        auto record = Make<T>();
        Fill(*record);
        return record;
    }

    template <class T>
    void Extend(List<Ref<T>>& list, size_t length) {
        while (list.size() < length) list.push_back(Filled<T>());
    }

private:
    FieldValue ValueFor(const Field& field) {
        // Mostly small counts, now and then the id of a table row.
        int32_t number = ++made % 4 == 0 ? 100'000 + made : made % 30;
        switch (field.kind) {
            case FieldKind::Int32:
            case FieldKind::Int32List: return number;
            case FieldKind::UInt32: return static_cast<uint32_t>(number);
            case FieldKind::Int64: return int64_t{1'700'000'000} + number;
            case FieldKind::Bool:
            case FieldKind::BoolList: return number % 2 == 0;
            case FieldKind::Float: return 0.5f;
            case FieldKind::Enum: return field.required ? 0 : 1;
            case FieldKind::Record:
            case FieldKind::RecordList: {
                Ref<Record> nested = field.holder->layout->create();
                Fill(*nested);
                return nested;
            }
            default: return std::string(4 + number % 28, 'x');
        }
    }

    int listLength;
    int32_t made = 0;
};

inline Ref<Record> FightStep() {
    Filler filler(2);
    auto step = Make<FightStepResponse>();
    step->roundNum = 7;
    for (int index = 0; index < 200; ++index) {
        auto action = filler.Filled<Action>();
        action->talk = nullptr;
        // Most units have no changed card text and no aura.
        for (const auto& hit : *action->hits) {
            hit->abilitie->skillExpander->clear();
            hit->abilitie->auraSkillId->clear();
        }
        step->actions->push_back(action);
    }
    filler.Extend(*step->logs, 60);
    return step;
}

/// A long-standing account.
inline Ref<Record> EnterGame() {
    Filler filler(12);
    auto state = filler.Filled<EnterGameResponse>();
    filler.Extend(*state->cardLibrary->cards, 800);
    filler.Extend(*state->itemInfo->items, 150);
    filler.Extend(*state->achieveInfo, 200);
    for (const auto& deck : *state->deckLibrary->decks) deck->cards->resize(40, 100'001);
    return state;
}

}  // namespace Protocol
