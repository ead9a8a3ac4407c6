/*
 * Restarts the hide timer at each enabling, so a timer left from an earlier showing cannot cut
 * this one short; a delay of zero or less starts none.
 */
#include "shell/Notice.h"

#include "engine/GameObject.h"

namespace shell {

Notice::Notice() { BindMethod("Hide", [this] { Hide(); }); }

void Notice::OnEnable() {
    CancelInvoke("Hide");
    if (autoHideSeconds > 0) Invoke("Hide", autoHideSeconds);
}

void Notice::Hide() { gameObject->SetActive(false); }

}  // namespace shell
