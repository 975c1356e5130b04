// Moskar's window: the editor frame (without the forwarding switch), the
// picture of the multi-unit pipe, the chart frame and the two clear buttons.
#pragma once

#include "chartview/MainFormBase.h"
#include "moskar/core/MoskarSession.h"

namespace tesmarin::moskar {

class TMainForm : public ui::TMainFormBase {
    Q_OBJECT
public:
    TMainForm(MoskarSession& session, MessageSink& messages, const ui::FormOptions& options = {});
};

} // namespace tesmarin::moskar
