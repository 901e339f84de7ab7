#include "ui/story/StoryPage.h"

#include "core/config/CampaignTables.h"
#include "core/player/PlayerData.h"
#include "core/player/StoryList.h"
#include "core/player/Tips.h"

namespace
{
constexpr int kLineZ = 9999;
constexpr int kLineTag = 995;
constexpr int kSkipZ = 10009;
} // namespace

CStoryPage* CStoryPage::Create(int storyUid, Callback callback, const stEventArg& arg, Size size)
{
    auto* page = adopt(new CStoryPage(size));
    page->copiedArgument = arg;
    page->Init(storyUid, std::move(callback), &page->copiedArgument);
    return page;
}

CStoryPageInGuide* CStoryPageInGuide::Create(int storyUid, Callback callback, stEventArg* arg, Size size)
{
    auto* page = adopt(new CStoryPageInGuide(size));
    page->Init(storyUid, std::move(callback), arg);
    return page;
}

void CStoryPage::Init(int storyUid, Callback done, stEventArg* arg)
{
    callback = std::move(done);
    argument = arg;
    enableTouch(Swallow::Yes);
    story = CPlayerData::SharedPlayerData()->GetStoryList()->GetStoryDataByStoryUid(storyUid);
    if (!story)
    {
        ShowTip(format("剧情id：%d不存在！", storyUid));
        // An action, so that it waits until the page is in the scene.
        runAction(call([this] { FinishStory(); }));
        return;
    }
    ShowLine(CStoryList::GetFirstDialogueByStoryData(story));
    // On the speech box, between the speaker and the next marker, rather than in the top left corner: the page is
    // clear, and there the button lay over the header of the page under the story.
    Place(this, MakeButton("button_normal_m_orange.png", "text_zh_skip.png", [this] { OnSkipClick(); }), {325, 262},
          kBottom, kSkipZ);
}

void CStoryPage::ShowLine(const CStoryConfig* row)
{
    Place(this, CLabelNoticeView::Create(row), {}, kLineZ, kLineTag)->delegate = this;
}

void CStoryPage::OnClick(CLabelNoticeView* view, const CStoryConfig* row)
{
    view->MoveToRemove();
    if (const CStoryConfig* next = CStoryList::GetNextDialogueByLastUid(story, row->uid))
        ShowLine(next);
    else
        FinishStory();
}

void CStoryPage::FinishStory()
{
    if (const Callback done = std::exchange(callback, nullptr))
        done(argument);
    removeFromParent();
}
