/*
 * Checks how the language list and the font fallbacks are put together from packaged, saved and
 * patched JSON files. LoadI18NConfig starts from the saved list if there is one, otherwise from
 * the packaged one, and merges the patched list into it. Lookups by index then use a sorted list
 * in which published languages come first, and LoadFontFallback loads the fonts for the current
 * tag. The tag is zh_CN until a test changes it.
 */
#include "assets/qv_asset_mgr.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/text/font.h"
#include "resource_fixture.h"
#include "support/engine/test_fonts.h"
#include "support/game/table_data.h"

namespace QVClient {
namespace {

using engine::DataFolders::Application, engine::DataFolders::Persistent, testing_support::InstallDataFile;

class LanguageTest : public testing_support::ResourceFixture {
protected:
    explicit LanguageTest(std::vector<testing_support::TestBundle> bundles = {}) : ResourceFixture(std::move(bundles)) {
        engine::File::Write(Application() + "/texts/SupportLang.json",
                            R"([{"tag": "en", "itemRes": "old", "publish": 0},
                                {"tag": "zh_CN", "itemRes": "Lang/Chinese", "publish": 1}])");
    }

    // Asks for as many entries as the manager counts for its menu, so unpublished languages are
    // left out.
    std::string Menu() {
        std::string tags;
        for (int i = 0; i < assets->GetLangListCount(); ++i) tags += assets->GetLangSettingByIndex(i)->tag + " ";
        return tags;
    }

    Ref<QVAssetMgr> assets = QVAssetMgr::Ins();
};

TEST_F(LanguageTest, PatchedListIsMergedSavedAndSorted) {
    InstallDataFile("Config/SupportLang.json", R"([{"tag": "ja", "itemRes": "Lang/Japanese", "publish": 1}, null,
                                                   {"tag": "en", "itemRes": "new", "publish": 0}])");
    assets->LoadI18NConfig();
    // en is replaced in place, ja is appended and the null entry is skipped. The saved file keeps
    // that order, while the list in memory is sorted to zh_CN, ja, en, which is why index 2 below
    // finds en.
    EXPECT_EQ(Menu(), "zh_CN ja ");
    EXPECT_EQ(engine::File::ReadText(Persistent() + "/SupportLang.json"),
              R"([{"tag":"en","itemRes":"new","publish":0},{"tag":"zh_CN","itemRes":"Lang/Chinese","publish":1},)"
              R"({"tag":"ja","itemRes":"Lang/Japanese","publish":1}])");

    // Index 0 is refused because zh_CN is already the current language.
    EXPECT_TRUE(assets->CheckLangCanChangeByIndex(1) && !assets->CheckLangCanChangeByIndex(0));
    assets->SetI18nTagByIndex(1);
    // The list has three entries, so 3 is just past the end: the error is logged and ja stays
    // selected.
    assets->SetI18nTagByIndex(3);
    EXPECT_TRUE(TakeError("lang setting : invalid index -> 3"));
    EXPECT_EQ(assets->GetCurrentLangImgPath(), "Lang/Japanese");
    EXPECT_EQ(assets->GetLangImgPathByIndex(2), "new");

    assets->I18N_TAG = "en";
    // en is in the list but not published, so the tag falls back to zh_CN.
    assets->SteamResetTagIfNotSupport();
    EXPECT_EQ(assets->I18N_TAG, "zh_CN");
}

TEST_F(LanguageTest, SavedListGoesBeforeThePackagedOne) {
    engine::File::Write(Persistent() + "/SupportLang.json", R"([null, {"tag": "fr", "publish": 1}])");
    assets->LoadI18NConfig();
    EXPECT_EQ(Menu(), "fr ");
    // Index 1 is past the single entry fr, as the null is dropped, and the current tag zh_CN is
    // not in the saved list. Both lookups log an error and give an empty path.
    EXPECT_EQ(assets->GetLangImgPathByIndex(1) + assets->GetCurrentLangImgPath(), "");
    EXPECT_TRUE(TakeError("cannt find setting cfg ! index -> 1") && TakeError("cannt find setting cfg ! tag -> zh_CN"));
}

TEST_F(LanguageTest, MenuEndsAtTheLastPublishedLanguage) {
    InstallDataFile("Config/SupportLang.json", R"([{"tag": "zh_CN", "itemRes": "", "publish": 0}])");
    assets->LoadI18NConfig();
    // The patch unpublishes zh_CN and en was never published, so nothing is left to count.
    EXPECT_EQ(assets->GetLangListCount(), 0);
    // Hidden from the menu, but still there.
    EXPECT_TRUE(assets->CheckLangCanChangeByIndex(0) && !assets->CheckLangCanChangeByIndex(1));
    EXPECT_EQ(assets->GetLangSettingByIndex(1)->tag, "zh_CN");
}

TEST_F(LanguageTest, MalformedFilesAreLoggedAndReadAsEmpty) {
    InstallDataFile("Config/SupportLang.json", "[{");
    // This is valid JSON of the wrong shape, an array where an object of fonts belongs, and it is
    // rejected like the truncated file above.
    InstallDataFile("Config/FontFallBackConfig.json", R"({"zh_CN": [1]})");
    assets->LoadI18NConfig();
    EXPECT_TRUE(TakeError("Config/SupportLang.json") && TakeError("Config/FontFallBackConfig.json"));
    EXPECT_EQ(Menu(), "zh_CN ");
    // A patch that cannot be read must not lead to a saved list, which would go before the
    // packaged one at the next start.
    EXPECT_FALSE(engine::File::Exists(Persistent() + "/SupportLang.json"));
    assets->LoadFontFallback();
    EXPECT_TRUE(TakeError("Get Font Asset Config Failed!!! Lang : zh_CN"));
}

class FontFallbackTest : public LanguageTest {
protected:
    FontFallbackTest() : LanguageTest({Fonts()}) {}

    // Static because it is called for the base class argument, before this object is constructed.
    static testing_support::TestBundle Fonts() {
        const std::string file(engine::AsText(engine::File::Read(testing_support::kMonoFontPath)));
        return {"fonts.dat", {{"Font/A", "a.ttf", file}, {"Font/B", "b.ttf", file}, {"Font/C", "c.ttf", file}}};
    }
};

TEST_F(FontFallbackTest, FontThatTwoLanguagesUseStaysLoadedAndChangesItsFallbacks) {
    InstallDataFile("Config/FontFallBackConfig.json", R"({"zh_CN": {"Card": [], "Font/A": ["Font/B", "Font/C"]},
                                                          "en": {"Font/A": ["Lamp", "Font/C"]}})");
    assets->LoadI18NConfig();
    assets->LoadFontFallback();
    // Card exists but is no font, so it is logged and passed over while Font/A still loads.
    EXPECT_TRUE(TakeError("Load Font: Card failed!!"));
    const auto loaded = [](const char* name) {
        return Cast<engine::Font>(ZR::Framework::ObjectReference1::GetObjectDirect(name));
    };
    const Ref<engine::Font> font = loaded("Font/A");
    EXPECT_EQ(font->Fallbacks(), (std::vector{loaded("Font/B"), loaded("Font/C")}));

    assets->SetI18nTag("en");
    assets->LoadFontFallback();
    EXPECT_EQ(loaded("Font/A"), font);
    // Lamp is not a font and is left out, which moves Font/C to the front.
    EXPECT_EQ(font->Fallbacks().front(), loaded("Font/C"));
    // Font/B is given back with the old language. Font/A and Font/C, used by both, end with one
    // reference and not two.
    EXPECT_EQ(ZR::Framework::ObjectReference1::DumpObjectReferenceCount(), "1\tFont/A\n1\tFont/C\n");
}

}  // namespace
}  // namespace QVClient
