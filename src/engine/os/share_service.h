#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec.h"
#include "engine/object/delegate.h"

namespace engine {

enum class ShareKind { Text = 1, Image = 2 };
enum class ShareState { Began = 0, Succeeded = 1, Failed = 2, Cancelled = 3 };

struct NO_SCRIPT ShareRequest {
    std::string title;
    std::string text;
    ShareKind kind = ShareKind::Text;
    /// An image is given in one of these two ways.
    std::string imagePath;
    std::string imageUrl;
    bool allowClientApps = false;

    /// The service's numbers of the social platforms to offer, and where to show their list.
    std::vector<int32_t> platforms;
    Vec2 listPosition;
};

struct NO_SCRIPT ShareResult {
    int32_t requestId = 0;
    ShareState state = ShareState::Failed;
    int32_t platform = 0;
    /// Whatever else the platform has to tell, as the text of a JSON object.
    std::string details = "{}";
};

/// Shares to social platforms. Callbacks run on the main thread. A desktop has no such service: sharing fails, and so
/// there is no privacy policy to agree to.
class NO_SCRIPT ShareService : public Object {
public:
    static Ref<ShareService> Current();
    /// Takes the desktop form's place until the next reset.
    static void Install(Ref<ShareService> replacement);

    /// Lets the user pick a platform, and answers the request's id. Throws `Error` if sharing cannot start.
    virtual int32_t Share(const ShareRequest& request, Delegate<void(ShareResult)> onResult) = 0;

    /// Always answers, with the empty text if there is no policy.
    virtual void RequestPolicyUrl(std::string_view language, Delegate<void(std::string)> onUrl) = 0;
    virtual void SubmitPolicyChoice(bool granted) = 0;
};

}  // namespace engine
