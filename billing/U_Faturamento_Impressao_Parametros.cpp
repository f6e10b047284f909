/*
 * Collects and checks the parameters of a print run before closing with mrOk. The caller picks the
 * mode with OcultaBoletos or MostraBoletos and then calls ShowModal; B_OKClick recovers that mode
 * from the visibility of boleto_1. FormShow clears the numbers at each showing, and the exit and
 * click handlers keep the dependent controls in step: the range decides whether a base date is
 * asked for, the print kind whether slip numbers are typed. After mrOk the caller reads the
 * controls themselves, together with Metodo_Impressao and Banco.
 */
#include "billing/U_Faturamento_Impressao_Parametros.h"

#include "foundation/BaseFormParts.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Query.h"
#include "platform/ui/Messages.h"

namespace {

// An order of the range priced by an index-linked table asks for a base date.
const char* kSqlTabelaIndexada =
    "select count(*) qtde\n"
    "  from talvo_ven.pedido p,\n"
    "       talvo_ven.tabela_preco t\n"
    " where t.sequencial_tabela_preco = p.sequencial_tabela_preco\n"
    "   and t.codigo_indice <> 1\n"
    "   and p.sequencial_romaneio between :sequencial_romaneio_inicial and :sequencial_romaneio_final";

// The code must stay the first column: b_bancoClick asks the search form for result column 1 and
// puts it in the bank box.
const char* kSqlBancos =
    "select codigo_banco \"Código\", nome \"Nome\"\n"
    "  from talvo_fin.banco\n"
    " where upper(nome) like :WordSearch\n"
    " order by nome";

ui::Label* Rotulo(ui::Form* f, const char* nome, const char* texto, int x, int y) {
  auto* l = new ui::Label(f, nome);
  l->SetCaption(texto);
  l->SetBounds(x, y, 150, 16);
  return l;
}

}  // namespace

// The handlers are connected last, when the controls they touch exist.
TF_Faturamento_Impressao_Parametros::TF_Faturamento_Impressao_Parametros(ui::Component* owner)
    : TFilter(owner, "F_Faturamento_Impressao_Parametros") {
  SetCaption("Impressão");
  SetClientSize(380, 280);
  SetPosition(ui::Position::ScreenCenter);

  Label1 = Rotulo(this, "Label1", "Romaneio Inicial", 16, 56);
  Romaneio_Inicial = new ui::NumberEdit(this, "Romaneio_Inicial");
  // Load lists, slips and banks are identified by whole numbers, so their boxes take no decimals
  // and show no thousands separator.
  Romaneio_Inicial->SetDecimalPlaces(0);
  Romaneio_Inicial->SetThousands(false);
  Romaneio_Inicial->SetBounds(16, 74, 110, 22);
  Label2 = Rotulo(this, "Label2", "Romaneio Final", 140, 56);
  Romaneio_Final = new ui::NumberEdit(this, "Romaneio_Final");
  Romaneio_Final->SetDecimalPlaces(0);
  Romaneio_Final->SetThousands(false);
  Romaneio_Final->SetBounds(140, 74, 110, 22);
  Label3 = Rotulo(this, "Label3", "Data Base", 264, 56);
  DezeziDateTimeEdit1 = new ui::DateEdit(this, "DezeziDateTimeEdit1");
  DezeziDateTimeEdit1->SetBounds(264, 74, 100, 22);
  // The enabled state carries meaning: b_boletosClick passes the date to the slip query only when
  // this box is enabled, and a null base date otherwise. Romaneio_FinalExit opens it.
  DezeziDateTimeEdit1->SetEnabled(false);

  Label4 = Rotulo(this, "Label4", "Nro. 1º Boleto", 16, 106);
  boleto_1 = new ui::NumberEdit(this, "boleto_1");
  boleto_1->SetDecimalPlaces(0);
  boleto_1->SetThousands(false);
  boleto_1->SetBounds(16, 124, 150, 22);
  Label5 = Rotulo(this, "Label5", "Confirma Nro. 1º Boleto", 180, 106);
  boleto_2 = new ui::NumberEdit(this, "boleto_2");
  boleto_2->SetDecimalPlaces(0);
  boleto_2->SetThousands(false);
  boleto_2->SetBounds(180, 124, 150, 22);
  Label6 = Rotulo(this, "Label6", "Banco", 16, 156);
  CurrencyEdit1 = new ui::NumberEdit(this, "CurrencyEdit1");
  CurrencyEdit1->SetDecimalPlaces(0);
  CurrencyEdit1->SetThousands(false);
  CurrencyEdit1->SetBounds(16, 174, 70, 22);
  b_banco = new ui::SpeedButton(this, "b_banco");
  b_banco->SetCaption("...");
  b_banco->SetHint("Pesquisar bancos (F3)");
  b_banco->SetBounds(88, 174, 24, 22);
  L_NomeBanco = new ui::Label(this, "L_NomeBanco");
  L_NomeBanco->SetAutoSize(false);
  L_NomeBanco->SetBounds(118, 177, 250, 16);
  L_NomeBanco->SetCaption("<Todos>");
  rgTipoImpressao = new ui::RadioGroup(this, "rgTipoImpressao");
  rgTipoImpressao->SetCaption("Tipo de Impressão");
  rgTipoImpressao->SetItems({"&Matricial", "&Laser"});
  rgTipoImpressao->SetColumns(2);
  rgTipoImpressao->SetBounds(16, 206, 250, 60);
  // Index 0 is "&Matricial", in step with the initial "M" of Metodo_Impressao;
  // rgTipoImpressaoClick relies on index 1 being "&Laser".
  rgTipoImpressao->SetItemIndex(0);

  B_OK->OnClick = ui::Handler(this, &TF_Faturamento_Impressao_Parametros::B_OKClick);
  B_Cancela->OnClick = ui::Handler(this, &TF_Faturamento_Impressao_Parametros::B_CancelaClick);
  rgTipoImpressao->OnClick = ui::Handler(this, &TF_Faturamento_Impressao_Parametros::rgTipoImpressaoClick);
  Romaneio_Final->OnExit = ui::Handler(this, &TF_Faturamento_Impressao_Parametros::Romaneio_FinalExit);
  CurrencyEdit1->OnExit = ui::Handler(this, &TF_Faturamento_Impressao_Parametros::CurrencyEdit1Exit);
  CurrencyEdit1->OnKeyDown = [this](ui::Component* s, int& k, int sh) { CurrencyEdit1KeyDown(s, k, sh); };
  b_banco->OnClick = ui::Handler(this, &TF_Faturamento_Impressao_Parametros::b_bancoClick);
  OnShow = ui::Handler(this, &TF_Faturamento_Impressao_Parametros::FormShow);
}

// This list and the one in MostraBoletos must name the same controls, or one hidden here would not
// come back. B_OKClick looks at boleto_1 to learn whether slips are being printed.
void TF_Faturamento_Impressao_Parametros::OcultaBoletos() {
  for (ui::Control* c : std::initializer_list<ui::Control*>{Label4, boleto_1, Label5, boleto_2, Label6, CurrencyEdit1,
                                                            b_banco, L_NomeBanco, rgTipoImpressao})
    c->SetVisible(false);
}

void TF_Faturamento_Impressao_Parametros::MostraBoletos() {
  for (ui::Control* c : std::initializer_list<ui::Control*>{Label4, boleto_1, Label5, boleto_2, Label6, CurrencyEdit1,
                                                            b_banco, L_NomeBanco, rgTipoImpressao})
    c->SetVisible(true);
}

// The colour goes with the state, so that a closed box also looks closed.
void TF_Faturamento_Impressao_Parametros::Habilita(ui::NumberEdit* e, bool on) {
  e->SetEnabled(on);
  e->SetColor(on ? QColor(Qt::white) : ui::ReadOnlyColor());
}

// The print kind is not reset, so the last choice stands at the next showing. Its handler is
// called by hand to bring Metodo_Impressao and the two slip boxes in line with it.
void TF_Faturamento_Impressao_Parametros::FormShow(ui::Component*) {
  for (ui::NumberEdit* e : {Romaneio_Inicial, Romaneio_Final, boleto_1, boleto_2, CurrencyEdit1}) e->SetValue(0);
  L_NomeBanco->SetCaption("<Todos>");
  Romaneio_Inicial->SetFocus();
  rgTipoImpressaoClick(rgTipoImpressao);
}

// Laser slips take no first number here, so both boxes are closed. At their reset value of 0 they
// still agree with each other in B_OKClick.
void TF_Faturamento_Impressao_Parametros::rgTipoImpressaoClick(ui::Component*) {
  const bool laser = rgTipoImpressao->ItemIndex() == 1;
  Metodo_Impressao = laser ? "L" : "M";
  Habilita(boleto_1, !laser);
  Habilita(boleto_2, !laser);
}

// One order in the range whose price table has an index other than 1 is enough to open the base
// date, which then starts from DataHoraServidor(). The count returns a row even when no order
// matches, so the field can be read without testing for an empty result.
void TF_Faturamento_Impressao_Parametros::Romaneio_FinalExit(ui::Component*) {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(kSqlTabelaIndexada);
  q.ParamByName("sequencial_romaneio_inicial").SetAsFloat(Romaneio_Inicial->Value());
  q.ParamByName("sequencial_romaneio_final").SetAsFloat(Romaneio_Final->Value());
  q.Open();
  const bool indexada = q.FieldByName("QTDE").AsFloat() > 0;
  DezeziDateTimeEdit1->SetEnabled(indexada);
  if (indexada) DezeziDateTimeEdit1->SetDate(DataHoraServidor());
}

// Bank 0 stands for all banks, the same meaning that the slip query of the billing screen gives to
// :banco = 0.
void TF_Faturamento_Impressao_Parametros::CurrencyEdit1Exit(ui::Component*) {
  const double banco = CurrencyEdit1->Value();
  L_NomeBanco->SetCaption(banco == 0 ? "<Todos>"
                                     : BuscaCampo("TALVO_FIN.BANCO", "Nome", "Codigo_Banco", db::Value(banco)).AsString());
}

void TF_Faturamento_Impressao_Parametros::CurrencyEdit1KeyDown(ui::Component*, int& key, int) {
  if (key == Qt::Key_F3) b_banco->Click();
}

// A null result means that no bank was chosen, and the box keeps its value. Setting the value from
// code is not leaving the box, so the exit handler is called to show the name.
void TF_Faturamento_Impressao_Parametros::b_bancoClick(ui::Component*) {
  if (!F_PesquisaGlobal) return;
  F_PesquisaGlobal->Query.Close();
  F_PesquisaGlobal->Query.SQL().SetText(kSqlBancos);
  F_PesquisaGlobal->ResultField = 1;
  F_PesquisaGlobal->WordSearch = true;
  const db::Value codigo = F_PesquisaGlobal->Open();
  if (codigo.IsNull()) return;
  CurrencyEdit1->SetValue(codigo.AsFloat());
  CurrencyEdit1Exit(CurrencyEdit1);
}

// A check that fails returns without a modal result, which keeps the dialog open. The range
// includes both ends: 120 to 120 prints one load list, 121 to 120 is refused.
void TF_Faturamento_Impressao_Parametros::B_OKClick(ui::Component*) {
  const double inicial = Romaneio_Inicial->Value();
  const double final_ = Romaneio_Final->Value();
  if (inicial == 0 || final_ == 0) {
    ui::MessageDlg("Romaneio inicial e/ou final deve ser maior que ZERO !", ui::mtError, ui::mbOK);
    Romaneio_Inicial->SetFocus();
    return;
  }
  if (inicial > final_) {
    ui::MessageDlg("Romaneio inicial não pode ser maior que o final !", ui::mtError, ui::mbOK);
    Romaneio_Inicial->SetFocus();
    return;
  }
  const bool boletos = boleto_1->Visible();
  if (boletos && Metodo_Impressao == "M" && boleto_1->Value() == 0) {
    ui::MessageDlg("Digite o número do primeiro boleto!", ui::mtError, ui::mbOK);
    return;
  }
  // The first slip number is typed twice to catch slips of the hand. With 1001 and 1010 both boxes
  // go back to 0, so the user has to type the pair again.
  if (boletos && boleto_1->Value() != boleto_2->Value()) {
    ui::MessageDlg("Número do boleto não confere! Digite novamente!", ui::mtWarning, ui::mbOK);
    boleto_1->SetValue(0);
    boleto_2->SetValue(0);
    boleto_1->SetFocus();
    return;
  }
  if (Metodo_Impressao == "L" && CurrencyEdit1->Value() == 0) {
    ui::MessageDlg("Na Impressão a Laser não é permitido o banco 0!", ui::mtError, ui::mbOK);
    return;
  }
  // Copied only here, so a cancelled dialog leaves the bank of the last confirmed run.
  Banco = CurrencyEdit1->Value();
  SetModalResult(ui::mrOk);
}

void TF_Faturamento_Impressao_Parametros::B_CancelaClick(ui::Component*) { SetModalResult(ui::mrCancel); }
