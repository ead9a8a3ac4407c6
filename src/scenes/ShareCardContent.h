#pragma once
// The desktop's share card: the picture large in a rounded frame with a shadow, the subject and
// the text, and a grid of large choices with icons (copy the message, open the folder, e-mail,
// cancel), on its own canvas above every dialogue.
namespace scenes {

class ShareCardContent {
public:
    static void Build();
};

}  // namespace scenes
