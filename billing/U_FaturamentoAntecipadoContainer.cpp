/*
 * Lets the user choose one outgoing invoice for a load list, by typing its number or through the
 * global search, and hands it back in SequencialNotaFiscalAntecipada together with the modal
 * result. Both ways end in edtNotaFiscalExit, which queries again under the same conditions, so a
 * typed number is held to the same rules as a searched one. The flag escolhidaNaPesquisa_ tells
 * that handler which of the two keys to use. SequencialRomaneio and NomeEmpresa must be filled
 * before the form is shown, because FormShow and the queries read them.
 */
#include "billing/U_FaturamentoAntecipadoContainer.h"

#include "foundation/BaseFormParts.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Query.h"
#include "platform/ui/Messages.h"

namespace {

// The invoices that may serve: the document authorised, or in typing under a
// contingency form; of a client of the load list's orders; not tied to a
// billed order; without a container on their order.
const char* kCondicoes =
    "   and (nf.situacao = 'A' or (nf.situacao = 'D' and nf.forma_emissao <> 1))\n"
    "   and n.codigo_cliente in (select p.codigo_cliente\n"
    "                              from talvo_ven.pedido p\n"
    "                             where p.sequencial_romaneio = :sequencial_romaneio)\n"
    "   and n.sequencial_pedido_faturado is null\n"
    "   and not exists (select 1 from talvo_ven.container ct where ct.sequencial_pedido = n.sequencial_pedido)\n";

// The rowid comes first because btnPesquisaNotaClick asks for field 1 as the result. The period
// line, and with it the two date parameters, exists only when periodo is true, so the caller may
// bind them only then. The trunc drops the time of day: an invoice that left at 15:30 on the final
// day still falls inside the range.
std::string SqlPesquisa(bool periodo) {
  // The dates are bound, never pasted into the text.
  return std::string(
             "select n.rowid, n.nota_saida \"Nota Saída\", n.data_saida \"Data Saída\"\n"
             "  from talvo_mat.nota_saida n\n"
             "  join talvo_nfe.nota_fiscal nf on nf.id_nota_fiscal = n.id_nota_fiscal\n"
             " where to_char(n.nota_saida) like :WordSearch\n") +
         kCondicoes +
         (periodo ? "   and trunc(n.data_saida) between :data_inicial and :data_final\n" : "") +
         " order by n.data_saida desc";
}

// Finds an invoice by key or by number. A key above 0 is used alone and a key of 0 switches to the
// number: key 812 with 45 in the field finds invoice 812, not number 45. If a number matches
// several invoices, the descending date decides which row comes first, and that is the row
// edtNotaFiscalExit reads.
const std::string kSqlNota = std::string(
                                 "select n.sequencial_nota_saida, n.nota_saida, n.data_saida\n"
                                 "  from talvo_mat.nota_saida n\n"
                                 "  join talvo_nfe.nota_fiscal nf on nf.id_nota_fiscal = n.id_nota_fiscal\n"
                                 " where ((:sequencial_nota_saida > 0 and n.sequencial_nota_saida = :sequencial_nota_saida)\n"
                                 "        or (:sequencial_nota_saida = 0 and n.nota_saida = :nota_saida))\n") +
                             kCondicoes + " order by n.data_saida desc";

}  // namespace

TF_FaturamentoAntecipadoContainer::TF_FaturamentoAntecipadoContainer(ui::Component* owner)
    : TF_Single_Form5(owner, "F_FaturamentoAntecipadoContainer") {
  SetCaption("Faturamento Antecipado");
  SetClientSize(470, 200);
  SetPosition(ui::Position::ScreenCenter);
  b_Confirmar = AddToolButton(*this, ToolBar1, "b_Confirmar", "&Confirmar", "Confirmar Faturamento Antecipado", true);
  PlaceBefore(b_Confirmar, B_Sair);

  lblEmpresa = new ui::Label(this, "lblEmpresa");
  lblEmpresa->SetAutoSize(false);
  lblEmpresa->SetBounds(12, 54, 446, 18);
  lblEmpresa->SetFontBold(true);
  cbPeriodo = new ui::CheckBox(this, "cbPeriodo");
  cbPeriodo->SetCaption("Período");
  cbPeriodo->SetBounds(12, 84, 80, 20);
  lblDataInicial = new ui::Label(this, "lblDataInicial");
  lblDataInicial->SetCaption("Data Inicial");
  lblDataInicial->SetBounds(100, 78, 100, 16);
  edtDataInicial = new ui::DateEdit(this, "edtDataInicial");
  edtDataInicial->SetBounds(100, 96, 110, 22);
  lblDataFinal = new ui::Label(this, "lblDataFinal");
  lblDataFinal->SetCaption("Data Final");
  lblDataFinal->SetBounds(220, 78, 100, 16);
  edtDataFinal = new ui::DateEdit(this, "edtDataFinal");
  edtDataFinal->SetBounds(220, 96, 110, 22);
  lblNotaFiscal = new ui::Label(this, "lblNotaFiscal");
  lblNotaFiscal->SetCaption("Nota Fiscal");
  lblNotaFiscal->SetBounds(12, 130, 100, 16);
  edtNotaFiscal = new ui::NumberEdit(this, "edtNotaFiscal");
  edtNotaFiscal->SetDecimalPlaces(0);
  edtNotaFiscal->SetThousands(false);
  edtNotaFiscal->SetBounds(12, 148, 110, 22);
  btnPesquisaNota = new ui::SpeedButton(this, "btnPesquisaNota");
  btnPesquisaNota->SetCaption("...");
  btnPesquisaNota->SetHint("Pesquisar notas fiscais (F3)");
  btnPesquisaNota->SetBounds(124, 148, 24, 22);
  lblDescricaoNota = new ui::Label(this, "lblDescricaoNota");
  lblDescricaoNota->SetAutoSize(false);
  lblDescricaoNota->SetBounds(156, 151, 300, 16);

  OnShow = ui::Handler(this, &TF_FaturamentoAntecipadoContainer::FormShow);
  cbPeriodo->OnClick = ui::Handler(this, &TF_FaturamentoAntecipadoContainer::cbPeriodoClick);
  edtNotaFiscal->OnKeyDown = [this](ui::Component* s, int& k, int sh) { edtNotaFiscalKeyDown(s, k, sh); };
  edtNotaFiscal->OnExit = ui::Handler(this, &TF_FaturamentoAntecipadoContainer::edtNotaFiscalExit);
  btnPesquisaNota->OnClick = ui::Handler(this, &TF_FaturamentoAntecipadoContainer::btnPesquisaNotaClick);
  b_Confirmar->OnClick = ui::Handler(this, &TF_FaturamentoAntecipadoContainer::b_ConfirmarClick);
  B_Sair->OnClick = ui::Handler(this, &TF_FaturamentoAntecipadoContainer::B_SairClick);
}

// Drops the choice of an earlier showing, so a form shown again starts with no invoice chosen.
void TF_FaturamentoAntecipadoContainer::FormShow(ui::Component*) {
  SequencialNotaFiscalAntecipada = 0;
  escolhidaNaPesquisa_ = false;
  lblEmpresa->SetCaption(NomeEmpresa);
  cbPeriodo->SetChecked(true);
  // Called directly so the date fields match the box even if SetChecked raises no click.
  cbPeriodoClick(cbPeriodo);
}

// Without a period the dates are cleared as well as locked, so no date stays on screen that the
// search would ignore.
void TF_FaturamentoAntecipadoContainer::cbPeriodoClick(ui::Component*) {
  const bool periodo = cbPeriodo->Checked();
  for (ui::DateEdit* e : {edtDataInicial, edtDataFinal}) {
    e->SetReadOnly(!periodo);
    e->SetColor(periodo ? QColor(Qt::white) : QColor(240, 240, 240));
    if (!periodo) e->Clear();
  }
}

void TF_FaturamentoAntecipadoContainer::edtNotaFiscalKeyDown(ui::Component*, int& key, int) {
  if (key == Qt::Key_F3) btnPesquisaNota->Click();
}

// Hands the search form a statement built for the current period setting, then turns the chosen
// rowid into the invoice key and lets edtNotaFiscalExit load it.
void TF_FaturamentoAntecipadoContainer::btnPesquisaNotaClick(ui::Component*) {
  // F3 reaches this through Click as well, hence the test of the button's own state; the global
  // search form may also not exist.
  if (!btnPesquisaNota->Enabled() || !F_PesquisaGlobal) return;
  const bool periodo = cbPeriodo->Checked();
  // With the period on, both dates are bound below, so neither may be empty.
  if (periodo && (edtDataInicial->IsEmpty() || edtDataFinal->IsEmpty())) {
    ui::MessageDlg("ATENÇÃO! É necessário preencher a Data Inicial e a Data Final. Por favor verifique.",
                   ui::mtWarning, ui::mbOK);
    edtDataInicial->SetFocus();
    return;
  }
  db::Query& q = F_PesquisaGlobal->Query;
  q.Close();
  q.SQL().SetText(SqlPesquisa(periodo));
  q.ParamByName("sequencial_romaneio").SetAsFloat(SequencialRomaneio);
  if (periodo) {
    q.ParamByName("data_inicial").SetAsDate(edtDataInicial->Date());
    q.ParamByName("data_final").SetAsDate(edtDataFinal->Date());
  }
  F_PesquisaGlobal->ResultField = 1;
  F_PesquisaGlobal->WordSearch = true;
  const db::Value rowid = F_PesquisaGlobal->Open();
  // Nothing was chosen: the invoice already on screen stays as it was.
  if (rowid.IsNull()) return;
  SequencialNotaFiscalAntecipada =
      BuscaCampo("TALVO_MAT.NOTA_SAIDA", "SEQUENCIAL_NOTA_SAIDA", "ROWID", rowid).AsFloat();
  // Must be set before the exit handler runs, otherwise that handler would look up the number
  // still in the field instead of the chosen key.
  escolhidaNaPesquisa_ = true;
  edtNotaFiscalExit(edtNotaFiscal);
}

// Validates the invoice and fills the number, the description and the key from the row found, so
// typing and searching leave the form in the same state.
void TF_FaturamentoAntecipadoContainer::edtNotaFiscalExit(ui::Component*) {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(kSqlNota);
  q.ParamByName("sequencial_nota_saida").SetAsFloat(escolhidaNaPesquisa_ ? SequencialNotaFiscalAntecipada : 0);
  q.ParamByName("nota_saida").SetAsFloat(edtNotaFiscal->Value());
  q.ParamByName("sequencial_romaneio").SetAsFloat(SequencialRomaneio);
  // The flag serves one lookup only. Left on, the next number typed would be ignored in favour of
  // the old key.
  escolhidaNaPesquisa_ = false;
  q.Open();
  if (q.IsEmpty()) {
    // The key is cleared along with the field and the description, so an invoice chosen earlier
    // does not survive a failed lookup.
    SequencialNotaFiscalAntecipada = 0;
    edtNotaFiscal->SetValue(0);
    lblDescricaoNota->SetCaption("");
    ui::MessageDlg("ATENÇÃO! Nota Fiscal não localizada. Por favor verifique.", ui::mtWarning, ui::mbOK);
    return;
  }
  SequencialNotaFiscalAntecipada = q.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat();
  edtNotaFiscal->SetValue(q.FieldByName("NOTA_SAIDA").AsFloat());
  lblDescricaoNota->SetCaption(q.FieldByName("NOTA_SAIDA").AsString() + "-" +
                               db::FormatDateTime("dd/mm/yyyy", q.FieldByName("DATA_SAIDA").AsFloat()));
}

void TF_FaturamentoAntecipadoContainer::b_ConfirmarClick(ui::Component*) { SetModalResult(ui::mrOk); }

void TF_FaturamentoAntecipadoContainer::B_SairClick(ui::Component*) {
  // Zeroed so that an opener reading only the key also sees that nothing was chosen.
  SequencialNotaFiscalAntecipada = 0;
  SetModalResult(ui::mrCancel);
}
