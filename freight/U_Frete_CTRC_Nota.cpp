/*
 * Edits one transported-invoice row of a freight bill, working directly on the query and data
 * source owned by the detail form passed to the constructor. The row's kind and its own-invoice
 * flag decide which panels show, and changing the kind clears what was entered for the other one.
 * For an own invoice, a number typed or picked in the search ends in the same exit handler, which
 * looks up the access key, writes it to the row and shows it in a read-only box.
 */
#include "freight/U_Frete_CTRC_Nota.h"

#include <cmath>

#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/NumeroDigitado.h"
#include "foundation/PesquisaGlobalComum.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "freight/U_Fretes_CTRC_Detalhe.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"

namespace {

// Connection used by the access key lookup; the row itself is reached through the detail form's
// query.
db::Database& Banco() { return DataModule_Library->Database1; }

}  // namespace

TF_Frete_CTRC_Nota::TF_Frete_CTRC_Nota(ui::Component* owner, TF_Fretes_CTRC_Detalhe* detalhe)
    : TF_DetailGrid2(owner, "F_Frete_CTRC_Nota"), detalhe_(detalhe) {
  SetCaption("Frete CTRC - Notas Fiscais Transportadas");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(560, 250);
  // Points into the detail form, so that form has to outlive this one. Every bound control here
  // edits the current row of that same source.
  db::DataSource* ds = &detalhe_->DS_FreteCTRCNota;

  auto* topo = new ui::Panel(this, "pnlModelo", this);
  topo->SetAlign(ui::Align::Top);
  topo->SetHeight(62);
  rgModelo = new ui::DBRadioGroup(this, "rgModelo", topo);
  rgModelo->SetCaption("  Espécie  ");
  rgModelo->SetColumns(2);
  rgModelo->SetItems({"NFe", "NF Modelo 1A"});
  // Values pairs with the items by position: "NFe" stores 55 and "NF Modelo 1A" stores 1A, the
  // text that MostraPaineis compares.
  rgModelo->Values = {"55", "1A"};
  rgModelo->SetBounds(8, 4, 300, 54);
  rgModelo->SetField(ui::BindField(ds, "MODELO_NF"));

  // Builds a label with its bound box 16 pixels below it. The parent's name goes into the
  // component names because NUMERO_DOCUMENTO is placed on two panels and would otherwise give the
  // same name twice.
  auto edit = [this, ds](QWidget* pai, const char* campo, const char* rotulo, int x, int y, int w) {
    auto* l = new ui::Label(this, std::string("lb") + campo + pai->objectName().toStdString(), pai);
    l->SetCaption(rotulo);
    l->SetBounds(x, y, std::max(w, 100), 16);
    auto* e = new ui::DBEdit(this, std::string("edt") + campo + pai->objectName().toStdString(), pai);
    e->SetBounds(x, y + 16, w, 22);
    e->SetField(ui::BindField(ds, campo));
    return e;
  };

  pnl1A = new ui::Panel(this, "pnl1A", this);
  pnl1A->SetAlign(ui::Align::Client);
  edit(pnl1A, "DATA_EMISSAO", "Data Emissão", 8, 4, 100);
  edit(pnl1A, "CODIGO_NATUREZA_OPERACAO", "CFOP", 116, 4, 70);
  edit(pnl1A, "SERIE", "Série", 194, 4, 50);
  edit(pnl1A, "NUMERO_DOCUMENTO", "Documento", 252, 4, 100);
  edit(pnl1A, "BASE_CALCULO_ICMS", "BC Cálculo ICMS", 8, 48, 120);
  edit(pnl1A, "VALOR_ICMS", "ICMS", 136, 48, 100);
  edit(pnl1A, "BASE_CALCULO_ICMS_ST", "BC Cálculo ICMS ST", 244, 48, 130);
  edit(pnl1A, "VALOR_ICMS_ST", "ICMS ST", 382, 48, 100);
  edit(pnl1A, "VALOR_PRODUTOS", "Total Produtos", 8, 92, 120);
  edit(pnl1A, "VALOR_TOTAL_NF", "Total NF", 136, 92, 120);

  // Fills the same client area as pnl1A, so only one of the two may be visible at a time. Inside
  // it pnlPropria and pnlTerceiros likewise share the same bounds; MostraPaineis does the
  // switching.
  pnlNFe = new ui::Panel(this, "pnlNFe", this);
  pnlNFe->SetAlign(ui::Align::Client);
  cbPropria = new ui::DBCheckBox(this, "cbPropria", pnlNFe);
  cbPropria->SetCaption("Nota Fiscal Própria");
  cbPropria->SetBounds(8, 6, 200, 20);
  cbPropria->SetField(ui::BindField(ds, "NOTA_FISCAL_PROPRIA"));
  pnlPropria = new ui::Panel(this, "pnlPropria", pnlNFe);
  pnlPropria->SetBounds(8, 30, 540, 50);
  edtNotaSaida = edit(pnlPropria, "NUMERO_DOCUMENTO", "Nota Saída", 0, 0, 100);
  b_nota_saida = new ui::SpeedButton(this, "b_nota_saida", pnlPropria);
  b_nota_saida->SetCaption("...");
  b_nota_saida->SetHint("Pesquisa as notas fiscais próprias (F3)");
  b_nota_saida->SetBounds(102, 16, 24, 22);
  edtChaveMostrada = new ui::Edit(this, "edtChaveMostrada", pnlPropria);
  edtChaveMostrada->SetBounds(134, 16, 360, 22);
  edtChaveMostrada->SetReadOnly(true);
  edtChaveMostrada->SetTabStop(false);
  pnlTerceiros = new ui::Panel(this, "pnlTerceiros", pnlNFe);
  pnlTerceiros->SetBounds(8, 30, 540, 50);
  edtChaveAcesso = edit(pnlTerceiros, "CHAVE_ACESSO_NFE", "Chave Acesso NFe", 0, 0, 360);

  FirstTabField = rgModelo;
  OnShow = ui::Handler(this, &TF_Frete_CTRC_Nota::FormShow);
  rgModelo->OnClick = ui::Handler(this, &TF_Frete_CTRC_Nota::rgModeloClick);
  cbPropria->OnClick = ui::Handler(this, &TF_Frete_CTRC_Nota::cbPropriaClick);
  b_nota_saida->OnClick = ui::Handler(this, &TF_Frete_CTRC_Nota::b_nota_saidaClick);
  edtNotaSaida->OnExit = [this](ui::Component*) { ui::Dispatch(this, [this] { edtNotaSaidaExit(edtNotaSaida); }); };
  edtNotaSaida->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key != Qt::Key_F3) return;
    key = 0;
    ui::Dispatch(this, [this] { b_nota_saida->Click(); });
  };
}

db::Query& TF_Frete_CTRC_Nota::Notas() const { return detalhe_->Q_FreteCTRCNota; }

void TF_Frete_CTRC_Nota::FormShow(ui::Component* sender) {
  TF_DetailGrid2::FormShow(sender);
  // The kind found on opening is the baseline for rgModeloClick: without it, merely showing a
  // saved row could look like a change of kind and wipe its fields.
  modelo_ = Notas().FieldByName("MODELO_NF").AsString();
  MostraPaineis();
  edtChaveMostrada->SetText(Notas().FieldByName("CHAVE_ACESSO").AsString());
}

void TF_Frete_CTRC_Nota::MostraPaineis() {
  // Anything but "1A" counts as NFe, an empty kind included; likewise, only "1" counts as an own
  // invoice.
  const bool nfe = Notas().FieldByName("MODELO_NF").AsString() != "1A";
  pnlNFe->SetVisible(nfe);
  pnl1A->SetVisible(!nfe);
  const bool propria = Notas().FieldByName("NOTA_FISCAL_PROPRIA").AsString() == "1";
  pnlPropria->SetVisible(propria);
  pnlTerceiros->SetVisible(!propria);
  SetClientSize(ClientWidth(), nfe ? 200 : 250);
}

void TF_Frete_CTRC_Nota::rgModeloClick(ui::Component*) {
  const std::string modelo = Notas().FieldByName("MODELO_NF").AsString();
  // Runs before the comparison, so the panels follow the row even when nothing is to be cleared.
  // With modelo_ at 55, choosing 1A clears the fields and a second click on 1A returns early.
  MostraPaineis();
  // The record shown again is no change of kind; a kind chosen clears what was typed for the other.
  if (modelo == modelo_) return;
  modelo_ = modelo;
  LimparCampos();
}

void TF_Frete_CTRC_Nota::cbPropriaClick(ui::Component*) { MostraPaineis(); }

void TF_Frete_CTRC_Nota::LimparCampos() {
  db::Query& q = Notas();
  // Fields can be changed only in an edit state; a row already being inserted or edited keeps the
  // state it has.
  if (q.State() == db::DataSetState::Browse) q.Edit();
  for (const char* c : {"DATA_EMISSAO", "CODIGO_NATUREZA_OPERACAO", "NUMERO_DOCUMENTO", "CHAVE_ACESSO_NFE", "SERIE",
                        "BASE_CALCULO_ICMS", "VALOR_ICMS", "BASE_CALCULO_ICMS_ST", "VALOR_ICMS_ST", "VALOR_PRODUTOS",
                        "VALOR_TOTAL_NF"})
    q.FieldByName(c).Clear();
  edtChaveMostrada->SetText("");
}

void TF_Frete_CTRC_Nota::b_nota_saidaClick(ui::Component*) {
  // The search form is a shared global, created on first use and reused afterwards.
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(GetApplication());
  const db::Value v = F_PesquisaGlobal2->Open(
      "SELECT /*PRG# 5129*/ NF.NUMERO_DOCUMENTO \"Nota Saida\", NF.SERIE_DOCUMENTO \"Série\","
      " NF.DATA_EMISSAO \"Data Emissão\", NF.CHAVE_ACESSO \"Chave de Acesso\", NS.SEQUENCIAL_NOTA_SAIDA \"Sequencial\""
      " FROM TALVO_NFE.NOTA_FISCAL NF JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL"
      " WHERE NF.SITUACAO = 'A' OR NF.FORMA_EMISSAO = 2",
      5, 2, 1, pgWordSearch);
  // Null means nothing was chosen, and the row is left without even entering edit.
  if (v.IsNull()) return;
  db::Query& q = Notas();
  if (q.State() == db::DataSetState::Browse) q.Edit();
  // The sequential and the number must both be in place before the exit handler is called: it
  // checks one against the other to recognise a chosen invoice.
  q.FieldByName("SEQUENCIAL_NOTA_SAIDA").SetValue(v);
  q.FieldByName("NUMERO_DOCUMENTO").SetValue(BuscaCampo("TALVO_MAT.NOTA_SAIDA", "NOTA_SAIDA", "SEQUENCIAL_NOTA_SAIDA", v));
  edtNotaSaidaExit(edtNotaSaida);
}

void TF_Frete_CTRC_Nota::edtNotaSaidaExit(ui::Component*) {
  db::Query& q = Notas();
  // What the clerk typed: a text that is no number never reaches the numeric field.
  const std::string texto = Apara(edtNotaSaida->Text());
  if (texto.empty()) {
    edtChaveMostrada->SetText("");
    return;
  }
  // A number that is no whole number is said so, the row left as it is.
  const double numero = NumeroCampo(texto, "Nota Saída", db::NumberGrouping::None, edtNotaSaida);
  // 12.5 has a floor of 12 and is refused, while 12 passes. Abort leaves the handler here, before
  // the lookup and any write to the row.
  if (numero != std::floor(numero)) {
    ui::MessageDlg(MensagemNumeroInvalido(texto, "Nota Saída"), ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  // The fiscal note of the invoice chosen; for a number typed, that number's note of the bill's company.
  db::Query n(&Banco());
  const db::Value sequencial = q.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value();
  // A stored sequential counts only while its invoice number still matches the box. If 1234 was
  // picked and 1300 is then typed, the texts differ and the lookup goes by number.
  const bool escolhida =
      !sequencial.IsNull() &&
      BuscaCampo("TALVO_MAT.NOTA_SAIDA", "NOTA_SAIDA", "SEQUENCIAL_NOTA_SAIDA", sequencial).AsString() ==
          db::Value(numero).AsString();
  if (escolhida) {
    n.SQL().SetText(
        "SELECT /*PRG# 5129*/ NF.CHAVE_ACESSO FROM TALVO_MAT.NOTA_SAIDA NS"
        " JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL"
        " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :sequencial");
    n.ParamByName("sequencial").SetValue(sequencial);
  } else {
    // MIN returns exactly one row: the lowest key when several notes of the company share the
    // number, or null when none does. The empty-result test below therefore matters only for the
    // lookup by sequential.
    n.SQL().SetText(
        "SELECT /*PRG# 5129*/ MIN(NF.CHAVE_ACESSO) FROM TALVO_NFE.NOTA_FISCAL NF"
        " WHERE NF.NUMERO_DOCUMENTO = :numero AND NF.CODIGO_EMPRESA = :empresa");
    n.ParamByName("numero").SetAsFloat(numero);
    n.ParamByName("empresa").SetAsFloat(detalhe_->EmpresaLista());
  }
  n.Open();
  const std::string chave = n.IsEmpty() ? std::string() : n.Fields(0).AsString();
  // Edit starts only after the checks and the query, so a failure in them does not put a browsed
  // row into edit. An empty key is written too, replacing the one from an earlier number.
  if (q.State() == db::DataSetState::Browse) q.Edit();
  q.FieldByName("CHAVE_ACESSO").SetAsString(chave);
  edtChaveMostrada->SetText(chave);
}
