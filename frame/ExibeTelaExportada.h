#pragma once
// Shows a screen a form export created. Modal: only when the server's clock
// and this workstation's agree within 3 hours, and the screen is freed
// afterwards either way. Non-modal: shown at once, owned by the library's
// application object until it closes or the library unloads.
namespace ui {
class Form;
}

void ExibeTelaExportada(ui::Form* tela, bool modal);
