/*
 * Shows the orders of a load list and of those it is master of, and can send the selected order
 * back to shipping by clearing its EXPEDIDO flag. AbrePedidos decides from a setting whether the
 * button for this appears, then opens the query; the query's events call HabilitaVoltar, which
 * enables the button for the current row. The click handler updates the order, reopens the query
 * and returns to the same order.
 */
#include "billing/U_Faturamento_Detalhe.h"

#include "foundation/BaseFormParts.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/ui/Messages.h"

// Null until a constructor has run to its end; each newly built form replaces the previous one
// here.
TF_Faturamento_Detalhe* F_Faturamento_Detalhe = nullptr;

namespace {

// The pieces are joined without line breaks, so each needs its leading blanks. SITUACAO stays as
// the raw code for the button checks, next to the text the grid shows; a null EXPEDIDO is read as
// 0.
const char* const kSqlPedidos =
    "SELECT /*PRG#4405*/ P.SEQUENCIAL_ROMANEIO, P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, P.ORDEM_CARREGAMENTO,"
    "       P.DATA_EMISSAO, P.DATA_CHEGADA, P.CODIGO_CLIENTE, C.RAZAO_SOCIAL NOME_CLIENTE, P.CODIGO_REPRESENTANTE,"
    "       R.RAZAO_SOCIAL NOME_REPRESENTANTE, P.SITUACAO, NVL(P.EXPEDIDO, 0) EXPEDIDO,"
    "       DECODE(P.SITUACAO, 'A', 'ABERTO', 'E', 'EXPEDIDO', 'F', 'FATURADO', 'CA', 'CANCELADO', 'C', 'CANCELADO',"
    "              P.SITUACAO) DESCRICAO_SITUACAO"
    "  FROM TALVO_VEN.PEDIDO P"
    "  JOIN TALVO_VEN.ROMANEIO RO ON RO.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO"
    "  LEFT JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
    "  LEFT JOIN TALVO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE"
    " WHERE NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE, RO.SEQUENCIAL_ROMANEIO) = :SEQUENCIAL_ROMANEIO"
    " ORDER BY P.ORDEM_CARREGAMENTO, P.SEQUENCIAL_ROMANEIO, P.SEQUENCIAL_PEDIDO";

}  // namespace

TF_Faturamento_Detalhe::TF_Faturamento_Detalhe(ui::Component* owner)
    : TF_Single_Form(owner, "F_Faturamento_Detalhe") {
  SetCaption("Detalhe do Romaneio");
  SetClientSize(900, 380);
  SetPosition(ui::Position::ScreenCenter);
  b_VoltarExpedicao =
      AddToolButton(*this, ToolBar1, "b_VoltarExpedicao", "&Voltar para Expedição", "Continuar Expedição", true);
  PlaceBefore(b_VoltarExpedicao, B_Sair);
  b_VoltarExpedicao->SetVisible(false);
  b_VoltarExpedicao->OnClick = ui::Handler(this, &TF_Faturamento_Detalhe::b_VoltarExpedicaoClick);

  Q_Pedido.SetDatabase(&DataModule_Library->Database1);
  Q_Pedido.Name = "Q_Pedido";
  Q_Pedido.SQL().SetText(kSqlPedidos);
  Q_Pedido.AfterScroll = [this](db::DataSet&) { HabilitaVoltar(); };
  Q_Pedido.AfterOpen = [this](db::DataSet&) { HabilitaVoltar(); };

  cxGrid1DBTableView1 = new ui::GridTableView(this, "cxGrid1DBTableView1", this);
  cxGrid1DBTableView1->SetAlign(ui::Align::Client);
  cxGrid1DBTableView1->SetReadOnly(true);
  const struct {
    const char* campo;
    const char* titulo;
    int largura;
  } colunas[] = {{"SEQUENCIAL_ROMANEIO", "Romaneio", 70},  {"NUMERO_PEDIDO", "Pedido", 70},
                 {"ORDEM_CARREGAMENTO", "Seq.", 40},       {"DATA_EMISSAO", "Emissão", 80},
                 {"DATA_CHEGADA", "Chegada", 80},          {"CODIGO_CLIENTE", "Cliente", 60},
                 {"NOME_CLIENTE", "Nome Cliente", 180},    {"CODIGO_REPRESENTANTE", "Agente", 60},
                 {"NOME_REPRESENTANTE", "Nome Agente", 140}, {"DESCRICAO_SITUACAO", "Situação", 80}};
  for (const auto& c : colunas) {
    auto* col = new ui::GridColumn(this, std::string("cxGrid1DBTableView1") + c.campo, cxGrid1DBTableView1, c.campo);
    col->SetCaption(c.titulo);
    col->SetWidth(c.largura);
  }
  cxGrid1DBTableView1->SetDataSource(&DS_Pedido);
  F_Faturamento_Detalhe = this;
}

void TF_Faturamento_Detalhe::AbrePedidos(double sequencialRomaneio) {
  const db::Value forma = LeConfiguracao("forma_faturamento");
  // Must be set before the query opens: HabilitaVoltar returns at once while the button is hidden,
  // so opening first would skip the check for the first row.
  b_VoltarExpedicao->SetVisible(!forma.IsNull() && forma.AsString() == "P");
  Q_Pedido.Close();
  Q_Pedido.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(sequencialRomaneio);
  Q_Pedido.Open();
}

void TF_Faturamento_Detalhe::HabilitaVoltar() {
  if (!b_VoltarExpedicao->Visible()) return;
  const bool ha = Q_Pedido.Active() && !Q_Pedido.IsEmpty();
  // An order in situation F with EXPEDIDO 1 keeps the button enabled, so the click can explain the
  // refusal; EXPEDIDO 0 disables it whatever the situation.
  b_VoltarExpedicao->SetEnabled(ha && Q_Pedido.FieldByName("SITUACAO").AsString() != "C" &&
                                Q_Pedido.FieldByName("EXPEDIDO").AsFloat() != 0);
}

void TF_Faturamento_Detalhe::b_VoltarExpedicaoClick(ui::Component*) {
  if (!Q_Pedido.Active() || Q_Pedido.IsEmpty()) return;
  if (Q_Pedido.FieldByName("SITUACAO").AsString() == "F") {
    ui::MessageDlg("ATENÇÃO: É necessário desfazer o faturamento deste pedido antes de voltar para expedição.!",
                   ui::mtInformation, ui::mbOK);
    ui::Abort();
  }
  // Taken before the query is closed, since the final Locate needs it.
  const db::Value pedido = Q_Pedido.FieldByName("SEQUENCIAL_PEDIDO").Value();
  db::Database& b = DataModule_Library->Database1;
  // True only when this click starts the transaction. One already open is neither committed nor
  // rolled back here; the update stays part of it and an error is passed on.
  const bool propria = !b.InTransaction();
  if (propria) b.StartTransaction();
  try {
    b.Session().ExecuteWith("UPDATE /*PRG #7843*/ TALVO_VEN.PEDIDO SET EXPEDIDO = 0 WHERE SEQUENCIAL_PEDIDO = :pedido",
                            {{"pedido", pedido}});
    if (propria) b.Commit();
  } catch (...) {
    if (propria && b.InTransaction()) b.Rollback();
    throw;
  }
  // Fetches the cleared flag, so the check run by the events disables the button for this order.
  Q_Pedido.Close();
  Q_Pedido.Open();
  Q_Pedido.Locate("SEQUENCIAL_PEDIDO", pedido);
}
