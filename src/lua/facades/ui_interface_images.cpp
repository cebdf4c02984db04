#include <exception>
#include <vector>

#include "assets/paths/resource_manager.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/builders/qv_card_builder_res_infos.h"
#include "core/log/qv_log.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/raw_image.h"
#include "lua/facades/battle_data_interface.h"
#include "lua/facades/internal/ui_handles.h"
#include "lua/facades/ui_interface.h"
#include "net/login/platform/platform_sdk.h"
#include "tables/card.h"
#include "tables/rows/battle_unit_lookup.h"
#include "tables/rows/battles.h"
#include "tables/rows/cards.h"
#include "tables/rows/common.h"
#include "tables/rows/decks.h"
#include "tables/rows/heroes.h"
#include "tables/rows/items.h"
#include "tables/string_local.h"
#include "tables/zr_table.h"
#include "ui/qv_ui_manager.h"
#include "ui/widgets/tween/ui_tween_manager.h"
#include "ui/widgets/ui_material_change.h"

namespace QVClient::LuaInterface {
namespace {

using ZR::Framework::ResourceManager;
using ZR::Framework::UIMaterialChange;

constexpr std::string_view kGrayMaterial = "Material/CardIconUnused";

Ref<engine::Material> LoadMaterial(std::string_view path) {
    return Cast<engine::Material>(ResourceManager::Load(path));
}

/// The builder path of a hero through its battle unit, "" without the row.
std::string HeroBuilderPath(int32_t heroId) {
    const Ref<Table::HeroesDefine> hero = ZRTable::Instance()->card()->GetHeroesByID(heroId);
    if (!hero) return {};
    const Ref<Table::BattleUnitDefine> unit = Table::HeroesDefineExt::GetBattleUnitDefine(hero);
    return unit ? unit->BuilderPath() : std::string();
}

std::string CardBuilderPath(int32_t cardId) {
    const Ref<Table::CardsDefine> card = ZRTable::Instance()->card()->GetCardsByID(cardId);
    return card ? Table::CardsDefineExt::GetBuilderPath(card) : std::string();
}

/// The builder path of a boss: its card's, else its hero's; empty without either row.
std::string BossBuilderPath(int32_t bossId) {
    // A temporary model, as the card lists make; nothing holds on to it.
    const Ref<QVClient::Battle::ZRCard> boss = QVClient::Battle::ZRCard::CreateCardByTypeId(bossId);
    if (const Ref<Table::CardsDefine> row = boss->info()) return Table::CardsDefineExt::GetBuilderPath(row);
    const Ref<Table::HeroesDefine> hero = ZRTable::Instance()->card()->GetHeroesByID(bossId);
    return hero ? Table::HeroesDefineExt::GetBuilderPath(hero) : std::string();
}

/// One field of the builder's screen resources; "" without an entry.
std::string ResField(const std::string& builderPath, std::string QVClient::QVCardBuilderResInfos::ResInfo::* field) {
    const auto info = QVClient::QVCardBuilderResInfos::Ins()->GetResInfo(builderPath);
    return info ? (*info).*field : std::string();
}

/// The hero's Icon2 for type 2 when it has one, else its Icon; "" without an entry.
std::string HeroIcon(const std::string& builderPath, int32_t type) {
    const auto info = QVClient::QVCardBuilderResInfos::Ins()->GetResInfo(builderPath);
    if (!info) return {};
    return type == 2 && !info->Icon2.empty() ? info->Icon2 : info->Icon;
}

using ResInfo = QVClient::QVCardBuilderResInfos::ResInfo;

/// The lists that a card view item can show when it is given no card of its own.
constexpr int32_t kDeckView = 1;
constexpr int32_t kGraveyardView = 2;

/// The description's colour, and the one it has when greyed.
constexpr std::string_view kDescColour = "963d35";
constexpr std::string_view kGreyDescColour = "603934";

std::string GreyDescription(std::string text) {
    for (size_t at = text.find(kDescColour); at != std::string::npos;
         at = text.find(kDescColour, at + kGreyDescColour.size())) {
        text.replace(at, kDescColour.size(), kGreyDescColour);
    }
    return text;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------------
// Pictures by path or id.

void UIInterface::SetIconByPath(int32_t goId, std::string path, std::string autoGenTag) {
    if (const Ref<QVUIGoCache> entry = detail::Entry(goId)) entry->SetImage(std::move(path), std::move(autoGenTag));
}

void UIInterface::SetIconByPathById(int32_t goldId, int32_t pathId, std::string autoGenTag) {
    SetIconByPath(goldId, StringLocal::GetString(pathId), std::move(autoGenTag));
}

void UIInterface::SetImageDynamicByPath(int32_t goldId, std::string path) {
    if (const Ref<QVUIGoCache> entry = detail::Entry(goldId)) entry->SetImageDynamic(std::move(path));
}

void UIInterface::SetImageDynamicByID(int32_t goldId, int32_t pathId) {
    SetImageDynamicByPath(goldId, StringLocal::GetString(pathId));
}

void UIInterface::ReleaseImage(int32_t goId) {
    if (const Ref<QVUIGoCache> entry = detail::Entry(goId)) entry->ReleaseImage();
}

void UIInterface::SetRawImage(int32_t goId, std::string rawImagePath, int32_t async) {
    const Ref<QVUIGoCache> entry = detail::Entry(goId);
    if (!entry) return;
    if (async == 1) {
        entry->SetRawImageAsync(std::move(rawImagePath));
    } else {
        entry->SetRawImage(std::move(rawImagePath));
    }
}

void UIInterface::SetRawImageById(int32_t goId, int32_t rawImagePathId, int32_t async) {
    SetRawImage(goId, StringLocal::GetString(rawImagePathId), async);
}

void UIInterface::ReleaseRawImage(int32_t goId) {
    if (const Ref<QVUIGoCache> entry = detail::Entry(goId)) entry->ReleaseRawImage();
}

// ---------------------------------------------------------------------------------------------------------------------
// The image widget.

void UIInterface::SetFillAmount(int32_t goId, float val) {
    if (const Ref<engine::Image> image = detail::Cached<engine::Image>(goId)) image->SetFillAmount(val);
}

void UIInterface::DOFillAmount(int32_t id, float endValue, float duration, binding::LuaFunction completeFunc,
                               binding::LuaTable selfCtl) {
    const Ref<engine::Image> image = detail::Cached<engine::Image>(id);
    if (!image) return;
    UITweenManager::OnTweenEnd onEnd;
    if (completeFunc) {
        onEnd = [completeFunc, selfCtl] {
            if (!completeFunc) return;
            try {
                completeFunc.Call(selfCtl);
            } catch (const binding::LuaError& error) {
                QVLog::Error("A script's fill end failed: {0}", error.what());
            }
        };
    }
    UITweenManager::Ins()->DOFillAmount(image, endValue, duration, std::move(onEnd));
}

void UIInterface::SetNativeSize(int32_t goid) {
    if (const Ref<engine::Image> image = detail::Cached<engine::Image>(goid)) image->SetNativeSize();
}

void UIInterface::SetImageColorByRGB(int32_t gameObjId, int32_t r, int32_t g, int32_t b) {
    if (const Ref<engine::Image> image = detail::Cached<engine::Image>(gameObjId)) {
        image->SetColor(detail::ColorFromChannels(r, g, b));
    }
}

void UIInterface::SetImageColorByHEX(int32_t gameObjId, std::string color) {
    if (const Ref<engine::Image> image = detail::Cached<engine::Image>(gameObjId)) {
        image->SetColor(detail::ColorFromHex("#" + color));
    }
}

void UIInterface::SetImageAlpha(int32_t gId, float a) {
    if (const Ref<QVUIGoCache> entry = detail::Entry(gId)) entry->SetImageAlpha(a);
}

void UIInterface::SetImageType(int32_t gameObjId, int32_t it) {
    if (const Ref<engine::Image> image = detail::Cached<engine::Image>(gameObjId)) {
        image->SetDrawType(static_cast<engine::ImageType>(it));
    }
}

void UIInterface::SetImageMaterial(int32_t gameObjId, std::string path) {
    const Ref<engine::Image> image = detail::Cached<engine::Image>(gameObjId);
    if (!image) return;
    if (path.empty()) {
        image->SetMaterial(nullptr);
        return;
    }
    if (const Ref<engine::Material> material = LoadMaterial(path)) image->SetMaterial(material);
}

// ---------------------------------------------------------------------------------------------------------------------
// The raw-image widget.

void UIInterface::SetRawImageNativeSize(int32_t goid) {
    if (const Ref<engine::RawImage> image = detail::Cached<engine::RawImage>(goid)) image->SetNativeSize();
}

void UIInterface::SetRawImageAlpha(int32_t gId, float a) {
    if (const Ref<QVUIGoCache> entry = detail::Entry(gId)) entry->SetRawImageAlpha(a);
}

void UIInterface::SetRawImageRaycastTarget(int32_t gId, bool isBlock) {
    if (const Ref<engine::RawImage> image = detail::Find<engine::RawImage>(gId)) image->SetRaycastTarget(isBlock);
}

void UIInterface::SetLastCaptureScreen(int32_t goId, bool bRef) {
    const Ref<engine::RawImage> image = detail::Cached<engine::RawImage>(goId);
    if (!image) return;
    image->SetTexture(bRef ? Ref<engine::Texture>(QVUIManager::Ins()->LastCaptureTexture()) : nullptr);
}

void UIInterface::SetUIBlurRawImageColor(int32_t r, int32_t g, int32_t b) {
    QVUIManager::Ins()->SetBlurRawImageColor(detail::ColorFromChannels(r, g, b));
}

// ---------------------------------------------------------------------------------------------------------------------
// Grey and gilding.

void UIInterface::SetImageGray(int32_t goID, bool isGray) {
    SetImageGrayByPath(goID, std::string(kGrayMaterial), isGray);
}

void UIInterface::SetImageGrayByPath(int32_t goID, std::string path, bool isGray) {
    const Ref<engine::Image> image = detail::Cached<engine::Image>(goID);
    if (!image) return;
    if (!isGray) {
        image->SetMaterial(nullptr);
        return;
    }
    if (const Ref<engine::Material> material = LoadMaterial(path)) image->SetMaterial(material);
}

void UIInterface::SetRawImageGray(int32_t goID, bool isGray) {
    SetRawImageGrayByPath(goID, std::string(kGrayMaterial), isGray, -1);
}

void UIInterface::SetRawImageGrayByPath(int32_t goID, std::string path, bool isGray, float vertexColorAlpha) {
    const Ref<QVUIGoCache> entry = detail::Entry(goID);
    if (!entry) return;
    if (isGray) {
        entry->SetOtherTypeRes<engine::RawImage>(path, [](const Ref<engine::RawImage>& image, const std::string& at) {
            const Ref<engine::Material> material = LoadMaterial(at);
            if (!material) return false;
            image->SetMaterial(material);
            return true;
        });
    } else if (const Ref<engine::RawImage> image = entry->GetRawImage()) {
        image->SetMaterial(nullptr);
    }
    if (vertexColorAlpha < 0) return;
    if (const Ref<engine::RawImage> image = entry->GetRawImage()) {
        engine::Color color = image->GetColor();
        color.a = vertexColorAlpha;
        image->SetColor(color);
    }
}

void UIInterface::SetGildingMat(int32_t goID, int32_t pathStrID, bool enable, float graylerpVal) {
    SetRawImageGrayByPath(goID, StringLocal::GetString(pathStrID), enable, graylerpVal);
}

void UIInterface::ChangeGray(int32_t goid, bool needGray) {
    const Ref<UIMaterialChange> change = detail::Find<UIMaterialChange>(goid);
    if (!change) return;
    change->Change(needGray);
    change->ChangeTMPGray(needGray);
}

void UIInterface::ChangeGrayByPath(int32_t goid, std::string path, bool needGray) {
    const Ref<QVUIGoCache> entry = detail::Entry(goid);
    const Ref<UIMaterialChange> change = detail::Find<UIMaterialChange>(goid);
    if (!entry || !change) return;
    if (needGray) {
        entry->SetOtherTypeRes<UIMaterialChange>(path, [](const Ref<UIMaterialChange>& on, const std::string& at) {
            const Ref<engine::Material> material = LoadMaterial(at);
            if (!material) return false;
            on->Change(material);
            return true;
        });
    } else {
        change->Change(false);
    }
    change->ChangeTMPGray(needGray);
}

// ---------------------------------------------------------------------------------------------------------------------
// Pictures from game data.

void UIInterface::SetDeckIcon(int32_t goId, int32_t heroId) {
    if (!detail::Entry(goId)) return;
    const std::string builder = HeroBuilderPath(heroId);
    if (builder.empty()) return;
    if (std::string path = ResField(builder, &ResInfo::DeckTex); !path.empty()) SetRawImage(goId, std::move(path), 0);
}

void UIInterface::SetEquipHeroIcon(int32_t goId, int32_t heroId) {
    SetDeckIcon(goId, heroId);
}

void UIInterface::SetDeckHeroImage(int32_t goId, int32_t heroId) {
    if (!detail::Entry(goId)) return;
    const Ref<Table::HeroesDefine> hero = ZRTable::Instance()->card()->GetHeroesByID(heroId);
    if (!hero) return;
    const std::string builder = Table::HeroesDefineExt::GetBuilderPath(hero);
    if (std::string path = ResField(builder, &ResInfo::DeckTex); !path.empty()) SetRawImage(goId, std::move(path), 0);
}

void UIInterface::SetDeckHeroImageBySkinID(int32_t goId, int32_t SkinID) {
    if (!detail::Entry(goId)) return;
    const Ref<Table::HeroSkinDefine> skin = ZRTable::Instance()->card()->GetHeroSkinByID(SkinID);
    if (!skin) return;
    const std::string builder = Table::HeroSkinDefineExt::GetBuilderPath(skin);
    if (std::string path = ResField(builder, &ResInfo::DeckTex); !path.empty()) SetRawImage(goId, std::move(path), 0);
}

void UIInterface::SetHeroBigIcon(int32_t goId, int32_t heroId) {
    if (!detail::Entry(goId)) return;
    const Ref<Table::HeroesDefine> hero = ZRTable::Instance()->card()->GetHeroesByID(heroId);
    if (!hero) return;
    const std::string builder = Table::HeroesDefineExt::GetBuilderPath(hero);
    if (std::string path = ResField(builder, &ResInfo::BigPic); !path.empty()) SetRawImage(goId, std::move(path), 0);
}

void UIInterface::SetHeroIllustration(int32_t goId, int32_t heroId) {
    if (!detail::Entry(goId)) return;
    const Ref<Table::HeroesDefine> hero = ZRTable::Instance()->card()->GetHeroesByID(heroId);
    if (!hero) return;
    const std::string builder = Table::HeroesDefineExt::GetBuilderPath(hero);
    if (std::string path = ResField(builder, &ResInfo::Illustration); !path.empty())
        SetRawImage(goId, std::move(path), 0);
}

void UIInterface::SetHeroIconByHeroID(int32_t goId, int32_t heroId, int32_t type) {
    if (!detail::Entry(goId)) return;
    const Ref<Table::HeroesDefine> hero = ZRTable::Instance()->card()->GetHeroesByID(heroId);
    if (!hero) return;
    const std::string builder = Table::HeroesDefineExt::GetBuilderPath(hero);
    if (std::string path = HeroIcon(builder, type); !path.empty()) SetIconByPath(goId, std::move(path), "");
}

void UIInterface::SetHeroIconByHeroIdDynamic(int32_t goId, int32_t heroId, int32_t type) {
    if (!detail::Entry(goId)) return;
    const Ref<Table::HeroesDefine> hero = ZRTable::Instance()->card()->GetHeroesByID(heroId);
    if (!hero) return;
    const std::string builder = Table::HeroesDefineExt::GetBuilderPath(hero);
    if (std::string path = HeroIcon(builder, type); !path.empty()) SetImageDynamicByPath(goId, std::move(path));
}

void UIInterface::SetCardIconByCardID(int32_t goId, int32_t cardId) {
    if (!detail::Entry(goId)) return;
    const std::string builder = CardBuilderPath(cardId);
    if (std::string path = ResField(builder, &ResInfo::Icon); !path.empty()) SetIconByPath(goId, std::move(path), "");
}

void UIInterface::SetCardIconByCardIdDynamic(int32_t goId, int32_t cardId) {
    if (!detail::Entry(goId)) return;
    const std::string builder = CardBuilderPath(cardId);
    if (std::string path = ResField(builder, &ResInfo::Icon); !path.empty())
        SetImageDynamicByPath(goId, std::move(path));
}

void UIInterface::SetPortrait(int32_t goId, int32_t cardId) {
    if (!detail::Entry(goId)) return;
    const std::string builder = CardBuilderPath(cardId);
    if (const auto info = QVClient::QVCardBuilderResInfos::Ins()->GetResInfo(builder))
        SetRawImage(goId, info->Portrait, 0);
}

void UIInterface::SetCardBigPic(int32_t goid, int32_t cardID) {
    if (!detail::Entry(goid)) return;
    const std::string builder = CardBuilderPath(cardID);
    if (const auto info = QVClient::QVCardBuilderResInfos::Ins()->GetResInfo(builder))
        SetRawImage(goid, info->BigPic, 0);
}

void UIInterface::SetLiteCard(int32_t gameObjId, int32_t typeId, int32_t showCost, int32_t needAsync) {
    const Ref<Table::CardsDefine> card = ZRTable::Instance()->card()->GetCardsByID(typeId);
    if (!card) return;
    std::string path = QVClient::QVCardBuilderResInfos::Ins()->GetLiteCardPath(*card, showCost);
    if (!path.empty()) SetRawImage(gameObjId, std::move(path), needAsync);
}

std::string UIInterface::GetDeckTexPathByBossId(int32_t bossId) {
    const std::string builder = BossBuilderPath(bossId);
    if (builder.empty()) return {};
    return ResField(builder, &ResInfo::DeckTex);
}

std::string UIInterface::GetDeckIconTexPathByBossID(int32_t bossID) {
    const std::string builder = BossBuilderPath(bossID);
    if (builder.empty()) return {};
    return ResField(builder, &ResInfo::Icon);
}

std::string UIInterface::GetDeckTexPathByCardId(int32_t cardId) {
    const std::string builder = CardBuilderPath(cardId);
    if (builder.empty()) return {};
    return ResField(builder, &ResInfo::DeckTex);
}

std::optional<QVClient::QVCardBuilderResInfos::ResInfo> UIInterface::GetBuilderByBossID(int32_t bossID) {
    const std::string builder = BossBuilderPath(bossID);
    if (builder.empty()) return std::nullopt;
    return QVClient::QVCardBuilderResInfos::Ins()->GetResInfo(builder);
}

void UIInterface::SetDeckTexImage(int32_t goId, Ref<QVClient::Battle::BattlePlayerData> player) {
    if (!detail::Entry(goId) || !player) return;
    const std::string path = player->GetDeckTexPath();
    if (!path.empty()) SetIconByPath(goId, path, "");
}

int32_t UIInterface::SetCardViewItemInfo(int32_t iconObjId, int32_t nameObjId, int32_t costObjId, int32_t countObjId,
                                         int32_t battlSide, int32_t openType, int32_t cardId, int32_t cardCount,
                                         int32_t luaDataIndex) {
    const Ref<QVClient::Battle::BattlePlayerData> player =
        QVClient::Battle::BattleDataManager::Ins()->GetBattlePlayerDataByCamp(battlSide);
    if (!player) return 0;
    Ref<QVClient::Battle::ZRCard> card;
    if (cardId != 0) {
        card = QVClient::Battle::ZRCard::CreateCardByTypeId(cardId);
        card->count = cardCount;
    } else if (openType == kGraveyardView) {
        card = player->QueryGraveCardByIndex(luaDataIndex - 1);
    } else if (openType == kDeckView) {
        card = player->QueryDeckCardByIndex(luaDataIndex - 1);
    }
    if (!card) return 0;
    const Ref<Table::CardsDefine> row = card->info();
    const std::string builder = row ? Table::CardsDefineExt::GetBuilderPath(row) : std::string();
    if (builder.empty()) return 0;
    if (std::string path = ResField(builder, &ResInfo::DeckTex); !path.empty())
        SetRawImage(iconObjId, std::move(path), 0);
    SetUILabelText(nameObjId, card->Name(), -1);
    SetUILabelText(costObjId, std::to_string(card->Cost), -1);
    SetUILabelText(countObjId, std::to_string(card->count), -1);
    return card->CardTypeID;
}

void UIInterface::SetCommonCardDesc(int32_t gameObjId, int32_t uid, int32_t typeId, int32_t descTextId, bool isGray) {
    std::string text = BattleDataInterface::GetZRCardDesc(uid, typeId, descTextId);
    if (isGray) text = GreyDescription(std::move(text));
    SetUILabelText(gameObjId, std::move(text), -1);
}

int32_t UIInterface::DoShareLastCaptureTexture(int32_t gameObjId, binding::LuaTable platforms) {
    std::vector<int32_t> chosen;
    try {
        if (platforms) {
            const int64_t count = platforms.Length();
            for (int64_t at = 1; at <= count; ++at) chosen.push_back(platforms.Get<int32_t>(at));
        }
        platforms.Release();
    } catch (const std::exception& error) {
        platforms.Release();
        QVLog::Error("DoShareLastCaptureTexture: error {0}. {1}. {2}. {3}", "",
                     QVUIManager::Ins()->LastCaptureTexturePath(), error.what(), "");
        return -1;
    }
    // The share service takes any platform number and offers those it knows, so none is dropped here.
    return ZR::PlatformSDK::GetIns()->DoMobShare("", "", detail::Node(gameObjId),
                                                 QVUIManager::Ins()->LastCaptureTexturePath(), chosen, false);
}

void UIInterface::SetEquipIcon(int32_t goId, int32_t equipId) {
    if (!detail::Entry(goId)) return;
    const Ref<Table::EquipDefine> equip = ZRTable::Instance()->card()->GetEquipByID(equipId);
    if (equip && !equip->ItemIcon().empty()) SetIconByPath(goId, equip->ItemIcon(), "");
}

void UIInterface::SetItemFrame(int32_t goId, int32_t rare) {
    if (!detail::Entry(goId)) return;
    const Ref<Table::RareStatDefine> row = ZRTable::Instance()->card()->GetRareStatByID(rare);
    if (row && !row->EquipRarityImage().empty()) SetIconByPath(goId, row->EquipRarityImage(), "");
}

void UIInterface::SetClassItem(int32_t goId, int32_t classId, bool needColor) {
    const Ref<QVUIGoCache> entry = detail::Entry(goId);
    if (!entry) return;
    const Ref<Table::Card> tables = ZRTable::Instance()->card();
    if (const Ref<Table::ClassDefine> row = tables->GetClassByID(classId); row && !row->DeckIcon().empty()) {
        entry->SetImage(row->DeckIcon(), "");
    }
    if (!needColor) return;
    const Ref<engine::Image> image = entry->GetComponentCache<engine::Image>();
    if (!image) return;
    Ref<Table::ClassDefine> row = tables->GetClassByID(classId);
    if (!row) row = tables->GetClassByID(0);
    image->SetColor(detail::ColorFromHex("#" + (row ? row->TextRGB() : std::string())));
}

// ---------------------------------------------------------------------------------------------------------------------
// Item pictures.

std::string UIInterface::tryGetResPathByItemId(int32_t itemId) {
    const Ref<Table::ItemDefine> item = ZRTable::Instance()->card()->GetItemByID(itemId);
    if (!item) return {};
    if (item->ItemType() != Table::ItemType::Card) return item->ItemIcon();
    const Ref<Table::CardsDefine> card = ZRTable::Instance()->card()->GetCardsByID(itemId);
    if (!card) return {};
    return ResField(Table::CardsDefineExt::GetBuilderPath(card), &ResInfo::Icon);
}

void UIInterface::SetImageByItemId(int32_t goId, int32_t itemId, std::string autoGenTag) {
    if (!detail::Entry(goId)) return;
    if (std::string path = tryGetResPathByItemId(itemId); !path.empty()) {
        SetIconByPath(goId, std::move(path), std::move(autoGenTag));
    }
}

void UIInterface::SetImageByItemIdDynamic(int32_t goId, int32_t itemId) {
    if (!detail::Entry(goId)) return;
    if (std::string path = tryGetResPathByItemId(itemId); !path.empty()) SetImageDynamicByPath(goId, std::move(path));
}

int32_t UIInterface::getRareLevel(int32_t itemId) {
    const Ref<Table::ItemDefine> item = ZRTable::Instance()->card()->GetItemByID(itemId);
    return item ? item->Rarity() : 0;
}

std::string UIInterface::tryGetIconFrameByItemId(int32_t itemId) {
    const Ref<Table::RareStatDefine> rare = ZRTable::Instance()->card()->GetRareStatByID(getRareLevel(itemId));
    return rare ? rare->CardIconFrame() : std::string();
}

int32_t UIInterface::_SetRareImageByItemId(Ref<engine::Image> r, int32_t itemId) {
    const std::string path = tryGetIconFrameByItemId(itemId);
    if (path.empty() || !r) return -1;
    return ResourceManager::SetImage(r, path) ? 0 : -1;
}

int32_t UIInterface::SetRareImageByItemId(int32_t goId, int32_t itemId) {
    const Ref<QVUIGoCache> entry = detail::Entry(goId);
    return entry ? entry->SetImage(tryGetIconFrameByItemId(itemId), "") : -1;
}

}  // namespace QVClient::LuaInterface
