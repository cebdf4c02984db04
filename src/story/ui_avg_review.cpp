#include "story/ui_avg_review.h"

#include "core/log/unbuilt.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/label.h"
#include "story/dialog_log_manager.h"

namespace ZR {

void UIAVGReview::OnInitUI() {
    UNBUILT();
}

void UIAVGReview::Open() {
    UNBUILT();
}

void UIAVGReview::Sel() {
    UNBUILT();
}

void UIAVGReview::OnBack() {
    UNBUILT();
}

void UIAVGReviewItem::Sel(Ref<DialogLog> /*log*/) {
    UNBUILT();
}

}  // namespace ZR
