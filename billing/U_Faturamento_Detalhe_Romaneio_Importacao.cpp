// TF_Faturamento_Detalhe_Romaneio: the box weights of the weighing station.
#include "billing/ImportacaoPesosCaixa.h"
#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_Detalhe_Romaneio.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"

#include <QFileInfo>

// Typing weights and importing them exclude each other: ticking the box locks the grid and enables
// the import button, and clearing it does the reverse.
void TF_Faturamento_Detalhe_Romaneio::CheckBox1Click(ui::Component*) {
  const bool importa = CheckBox1->Checked();
  grdFamiliaGrupoDBTableView1->SetEditable(!importa);
  b_ImportaPesos->SetEnabled(importa);
}

void TF_Faturamento_Detalhe_Romaneio::b_ImportaPesosClick(ui::Component*) {
  db::Connection& sessao = DataModule_Library->Database1.Session();
  std::vector<double> pedidos;
  {
    // Only orders in situation 'A' are imported. The inner block ends the query before the import
    // uses the same session.
    auto q = sessao.Prepare(
        "SELECT /*PRG# 4407*/ SEQUENCIAL_PEDIDO FROM TALVO_VEN.PEDIDO"
        " WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO AND SITUACAO = 'A' ORDER BY SEQUENCIAL_PEDIDO");
    q.Bind("ROMANEIO", Valor("SEQUENCIAL_ROMANEIO"));
    while (q.Step()) pedidos.push_back(q.Column(0).AsFloat());
  }
  Label3->SetCaption("Buscando arquivos...");
  // The work runs in the click handler, so without this call the new caption might not be painted
  // until the handler ends.
  ui::Application::ProcessMessages();
  const std::string pasta = PastaPesosCaixa();
  // Checks the files of all orders before importing any, so one missing file stops the click with
  // nothing imported.
  for (double p : pedidos) {
    if (!QFileInfo::exists(QString::fromStdString(ArquivoPesosPedido(pasta, p)))) {
      ui::ShowMessage("Arquivo: (" + NomeArquivoPesosPedido(p) + ") para importação não Encontrado!!!");
      Label3->SetCaption("Erro na Busca de Arquivos...");
      return;
    }
  }
  Label3->SetCaption("Importando dados do arquivo...");
  ui::Application::ProcessMessages();
  TResultadoImportacaoPesos r;
  try {
    // The callback shows the importer's progress text in the label as the work advances.
    r = ImportaPesosCaixa(sessao, pedidos, pasta, db::NowLocal(), [this](const std::string& texto) {
      Label3->SetCaption(texto);
      ui::Application::ProcessMessages();
    });
  } catch (const std::exception& e) {
    Label3->SetCaption("");
    // The message promises that no box was imported, so ImportaPesosCaixa must stay all or nothing
    // when it throws.
    ui::MessageDlg(std::string(e.what()) + "\rNenhuma caixa foi importada.", ui::mtError, ui::mbOK);
    return;
  }
  Label3->SetCaption("");
  // Reopens the items so that the grid shows the imported weights.
  AbreItens();
  std::string texto = "Importação concluída: " + std::to_string(r.importadas) + " caixa(s) importada(s).";
  // Boxes that an earlier import already brought are counted apart. With 40 imported and 3
  // ignored, both numbers appear; with none ignored, the second sentence is left out.
  if (r.ignoradas > 0)
    texto += " " + std::to_string(r.ignoradas) + " caixa(s) já importada(s) anteriormente foram ignoradas.";
  ui::MessageDlg(texto, ui::mtInformation, ui::mbOK);
}
