#pragma once

#include <string>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"

namespace soramine {

class HttpCsvLoader;
class MainController;
class QueryManager;

// The boot scene: on the first launch it creates the progress table, stores the first settings,
// waits for the asset pack and imports the "SAVEDATA" sheet; then it loads the title. A later
// launch goes to the title at once, unless the table was left empty by an interrupted first
// launch, in which case the import runs again.
class BootController : public eng::Component {
    ENG_COMPONENT(BootController)
public:
    static void Describe(eng::ClassBuilder<BootController>& c);

    static constexpr const char* kCreateTableKey = "CREATETABLE";
    static constexpr const char* kMuteKey = "MUTESETTING";
    static constexpr const char* kTitleScene = "TitleScene";
    static constexpr float kPackPollSeconds = 0.1f;

    // Scene-set links; when empty, the progress store's single instance and the scene's (or a
    // new) sheet loader.
    eng::Ref<QueryManager> querymanager;
    eng::Ref<HttpCsvLoader> httpcsvloader;

    eng::Ref<MainController> maincontroller;  // taken at start
    std::string isSyokaikidouString;          // "YES" on the first launch, else "NO"
    bool isSavedatasource = false;
    bool isSavedatasourceFinish = false;
    bool isSyokaiSaveFinish = false;

    void Start() override;
    void Update(float dt) override;
    // Nothing to do until the import reports back (on the main thread).
    bool IsIdle() const override;

    // The loader's CompleteInsertHandler: the import has finished.
    void SaveDataSourceInserted();
    // Loads the title directly (no fade, no interstitial).
    void GameStart();

private:
    QueryManager& Store();
    HttpCsvLoader& Loader();
    eng::Routine WaitAssetBundle();
    void Import();

    bool importing_ = false;
    bool started_ = false;
};

}  // namespace soramine
