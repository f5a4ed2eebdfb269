/*
 * Checks how server addresses are chosen and how an address becomes a cache key or a file path.
 * The choice depends on the platform and on the stored purchase count, both of which the tests set
 * before asking for an address. The last test covers a small XML store whose objects share one
 * file.
 */
#include <gtest/gtest.h>

#include "engine/base/files.h"
#include "engine/base/text.h"
#include "engine/device/application.h"
#include "game/menus/shop/store_manager.h"
#include "game/online/web/response_cache.h"
#include "game/online/web/server_urls.h"
#include "game/online/web/web_content_cache.h"
#include "game/online/web/xml_value_file.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

TEST(ServerUrls, EachFamilyChoosesByPlatform) {
  const struct {
    RuntimePlatform platform;
    // An empty text means that the document's address gives no cache key on that platform.
    const char *cohort, *event, *offers, *config;
  } cases[] = {
      {RuntimePlatform::IPhonePlayer, "cohort.json", "server_event.json", "offers.json", "client_config.json"},
      {RuntimePlatform::Android, "android/cohort.json", "", "android/offers.json", "client_config.json"},
      {RuntimePlatform::WSAPlayerARM, "windows/cohort.json", "windows/server_event.json", "", "client_config.json"},
      {RuntimePlatform::LinuxPlayer, "cohort.json", "", "", "client_config.json"},
  };
  for (const auto& expected : cases) {
    Application::set_platform(expected.platform);
    // Comparing normalized addresses leaves out the host and the document folder, so the table
    // holds for any server.
    EXPECT_EQ(ResponseCache::NormalizeUrl(ServerUrls::get_CohortUrl()), expected.cohort);
    EXPECT_EQ(ResponseCache::NormalizeUrl(ServerUrls::get_ServerEventUrl()), expected.event);
    EXPECT_EQ(ResponseCache::NormalizeUrl(ServerUrls::get_OffersDocUrl()), expected.offers);
    EXPECT_EQ(ResponseCache::NormalizeUrl(ServerUrls::get_ConfigUrl()), expected.config);
  }
}

TEST(ServerUrls, APurchaseChangesTheBalanceDocumentAtOnce) {
  EXPECT_TRUE(ServerUrls::get_MatchRatingUrl().ends_with("/balance_a.json"));
  // Only the stored count changes between the two calls, so the address must be worked out anew on
  // each call and not remembered.
  Storage::SetInt(StoreManager::kPurchaseCountKey, 1);
  EXPECT_TRUE(ServerUrls::get_MatchRatingUrl().ends_with("/balance_a_payers.json"));
}

TEST(ResponseCache, KeysIgnoreHostQueryAndTheDocumentFolder) {
  // The document folder is found whatever its case and dropped with all before it. A path without
  // that folder stays whole but for its last slash, and an address without a host gives no key.
  EXPECT_EQ(ResponseCache::NormalizeUrl("https://a.example:81/DOCS/Sub/x.json?v=2#f"), "Sub/x.json");
  EXPECT_EQ(ResponseCache::NormalizeUrl("http://b.example/other/x/"), "other/x");
  EXPECT_EQ(ResponseCache::NormalizeUrl("docs/x.json"), "");
  EXPECT_FALSE(ResponseCache::get_Instance()->Store("http://b.example/docs/unmarked.json", "{}"));
}

TEST(WebContentCache, NoAddressLeadsOutOfTheFolder) {
  const WebContentCache& cache = WebContentCache::get_Instance();
  EXPECT_EQ(cache.MakeKey("http://a.example/news/1.png?x=1"), cache.get_Directory() + "/news/1.png");
  for (const char* url : {"http://a.example/../../x", "http://a.example//etc/x", "mailto:../../x", "../x"}) {
    const std::string path = cache.MakeKey(url);
    // Either no path or one inside the folder will do. The start alone is not enough, since a path
    // can begin with the folder and still climb out through "..".
    EXPECT_TRUE(path.empty() || (path.starts_with(cache.get_Directory()) && !Text::Contains(path, ".."))) << url;
  }
}

TEST(XmlValueFile, KeepsValuesExactlyAndReplacesACorruptFile) {
  XmlValueFile first;
  first.Set("a", "old");
  first.Set("b", " ");
  first.Set("a", "<&>\n");
  // A new object sees the values only if each Set reached the file. Markup signs, a line break and
  // a lone blank are what an XML round trip easily loses.
  const XmlValueFile second;
  EXPECT_EQ(second.get_Count(), 2);
  EXPECT_EQ(second.TryGetValue("a"), "<&>\n");
  EXPECT_EQ(second.TryGetValue("b"), " ");
  EXPECT_FALSE(first.Remove("c"));

  // The text ends inside an open element, so it cannot be parsed; the store then starts empty
  // instead of failing.
  Files::WriteAtomically(XmlValueFile::FilePath(), "<values><item>");
  EXPECT_EQ(XmlValueFile().get_Count(), 0);
}

}  // namespace
}  // namespace quenzo
