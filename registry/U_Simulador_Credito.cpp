/*
 * Turns a requested credit into a quantity of a crop's product, then into hectares and kilograms,
 * with the arithmetic done by SQL on TALVO_AGR.cultura. Leaving the crop or date field runs
 * CalculaQuantidade, which overwrites the quantity and goes on to CalculaConversao. Leaving the
 * quantity field runs CalculaConversao alone, so a quantity typed by hand stands until the crop or
 * date field is left again. The edits themselves hold the state between these steps; only the
 * requested value leaves the form.
 */
#include "registry/U_Simulador_Credito.h"

#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"

#include <QString>

#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/FormatFloat.h"

namespace {
// Text that is not a whole number becomes a null value: " 12 " gives 12, while "12a" and "" give
// null. A null code matches no row in the queries below, because an SQL comparison with null is
// never true.
db::Value Codigo(const std::string& texto) {
  bool ok = false;
  const qlonglong n = QString::fromStdString(texto).trimmed().toLongLong(&ok);
  return ok ? db::Value(static_cast<int64_t>(n)) : db::Value();
}
}  // namespace

TF_Simulador_Credito::TF_Simulador_Credito(ui::Component* owner) : TFilter(owner, "F_Simulador_Credito") {
  SetCaption("Simulador de Crédito");
  SetClientSize(420, 250);
  auto* corpo = new ui::Panel(this, "pnlCorpo", this);
  corpo->SetAlign(ui::Align::Client);
  // Returns the label so that the two whose captions change later, lbCultura and lbUnidade, can be
  // kept.
  auto rotulo = [&](const char* nome, const char* texto, int x, int y, int w = 110) {
    return new ui::Label(this, nome, corpo, texto, {x, y, w, 14});
  };
  rotulo("lbValor", "Valor Solicitado", 8, 12);
  edValor = new ui::NumberEdit(this, "edValor", corpo);
  edValor->SetDecimalPlaces(2);
  edValor->SetThousands(true);
  edValor->SetBounds(130, 8, 120, 21);
  rotulo("lbTipoGarantia", "Tipo Garantia", 8, 40);
  edCultura = new ui::Edit(this, "edCultura", corpo);
  edCultura->SetBounds(130, 36, 60, 21);
  SpeedButton1 = new ui::SpeedButton(this, "SpeedButton1", corpo);
  SpeedButton1->SetCaption("...");
  SpeedButton1->SetBounds(192, 36, 22, 21);
  lbCultura = rotulo("lbCultura", "", 220, 40, 190);
  rotulo("lbDataBase", "Data Base", 8, 68);
  edDataBase = new ui::DateEdit(this, "edDataBase", corpo);
  edDataBase->SetBounds(130, 64, 100, 21);
  rotulo("lbQuantidade", "Quantidade", 8, 96);
  edQuantidade = new ui::Edit(this, "edQuantidade", corpo);
  edQuantidade->SetBounds(130, 92, 100, 21);
  lbUnidade = rotulo("lbUnidade", "", 236, 96, 60);
  rotulo("lbQuantidadeHA", "Quantidade", 8, 124);
  edQuantidadeHA = new ui::Edit(this, "edQuantidadeHA", corpo);
  edQuantidadeHA->SetReadOnly(true);
  edQuantidadeHA->SetBounds(130, 120, 100, 21);
  rotulo("lbHA", "HA", 236, 124, 40);
  rotulo("lbQuantidadeKG", "Quantidade", 8, 152);
  edQuantidadeKG = new ui::Edit(this, "edQuantidadeKG", corpo);
  edQuantidadeKG->SetReadOnly(true);
  edQuantidadeKG->SetBounds(130, 148, 100, 21);
  rotulo("lbKG", "KG", 236, 152, 40);

  OnShow = ui::Handler(this, &TF_Simulador_Credito::FormShow);
  edCultura->OnExit = ui::Handler(this, &TF_Simulador_Credito::edCulturaExit);
  edDataBase->OnExit = ui::Handler(this, &TF_Simulador_Credito::edDataBaseExit);
  edQuantidade->OnExit = ui::Handler(this, &TF_Simulador_Credito::edQuantidadeExit);
  SpeedButton1->OnClick = ui::Handler(this, &TF_Simulador_Credito::SpeedButton1Click);
  // F3 in the crop field does the same as the search button; zeroing the key marks it as handled.
  edCultura->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key != Qt::Key_F3) return;
    key = 0;
    ui::Dispatch(this, [this] { SpeedButton1Click(SpeedButton1); });
  };
  B_OK->OnClick = ui::Handler(this, &TF_Simulador_Credito::B_OKClick);
  B_Cancela->OnClick = ui::Handler(this, &TF_Simulador_Credito::B_CancelaClick);
}

void TF_Simulador_Credito::FormShow(ui::Component*) {
  edValor->SetValue(valor);
  // The cast drops the time of day, which is the fraction of the day number: 45000.75 becomes
  // 45000.
  edDataBase->SetDate(static_cast<double>(static_cast<int64_t>(DataHoraServidor())));
}

void TF_Simulador_Credito::edCulturaExit(ui::Component*) {
  const db::Value cultura = Codigo(edCultura->Text());
  // A null code clears the description without a lookup; the recalculation still runs, so the old
  // crop's figures do not stay on screen.
  lbCultura->SetCaption(cultura.IsNull() ? std::string()
                                         : BuscaCampo("TALVO_AGR.cultura", "descricao", "codigo_cultura", cultura).AsString());
  CalculaQuantidade();
}

void TF_Simulador_Credito::edDataBaseExit(ui::Component*) { CalculaQuantidade(); }

void TF_Simulador_Credito::edQuantidadeExit(ui::Component*) { CalculaConversao(); }

void TF_Simulador_Credito::CalculaQuantidade() {
  // The typed code selects the row, and that row's id_cultura is what the conversion function
  // receives.
  auto q = DataModule_Library->Database1.Session().Prepare(
      "SELECT TALVO_AGR.PKG_CPR.CONVERTE_VALOR_UNIDADE(id_cultura, :valor, :data) quantidade, codigo_unidade_medida"
      "  FROM TALVO_AGR.cultura WHERE codigo_cultura = :cultura");
  q.Bind("valor", db::Value(edValor->Value()));
  q.Bind("data", edDataBase->IsEmpty() ? db::Value() : db::Value(edDataBase->Date()));
  q.Bind("cultura", Codigo(edCultura->Text()));
  if (q.Step()) {
    // The quantity is shown as a whole number and CalculaConversao reads it back from the text, so
    // a result of 1234.6 is converted as 1235.
    edQuantidade->SetText(db::FormatFloat("0", q.Column(0).AsFloat()));
    lbUnidade->SetCaption(q.Column(1).AsString());
  } else {
    edQuantidade->SetText("0");
    lbUnidade->SetCaption("");
  }
  CalculaConversao();
}

void TF_Simulador_Credito::CalculaConversao() {
  double quantidade = 0;
  // Text that does not parse counts as a quantity of 0.
  if (!ui::NumberEdit::ParseValue(edQuantidade->Text(), quantidade)) quantidade = 0;
  // NVL and the CASE keep a missing or zero yield from being a divisor and give 0 hectares
  // instead. With a quantity of 1000 and a yield of 300, 3.33 rounds to 3 hectares; a factor of 60
  // gives 60000 kilograms.
  auto q = DataModule_Library->Database1.Session().Prepare(
      "SELECT CASE WHEN NVL(media_produtividade_ha, 0) = 0 THEN 0 ELSE ROUND(:quantidade / media_produtividade_ha) END hectares,"
      "       :quantidade * fator_conversao_kg quilos"
      "  FROM TALVO_AGR.cultura WHERE codigo_cultura = :cultura");
  q.Bind("quantidade", db::Value(quantidade));
  q.Bind("cultura", Codigo(edCultura->Text()));
  const bool achou = q.Step();
  edQuantidadeHA->SetText(db::FormatFloat("0", achou ? q.Column(0).AsFloat() : 0));
  edQuantidadeKG->SetText(db::FormatFloat("#,0.000;-#,0.000;#,0.000", achou ? q.Column(1).AsFloat() : 0));
}

void TF_Simulador_Credito::SpeedButton1Click(ui::Component*) {
  const db::Value v = PesquisaGlobal5(GetApplication()).Open("SELECT codigo_cultura \"Código\", descricao \"Descrição\" FROM TALVO_AGR.cultura",
                                              1, 2, 1, pgWordSearch, "");
  // A null result leaves the crop already entered as it was.
  if (v.IsNull()) return;
  edCultura->SetText(v.AsString());
  // Called directly so that a picked code gets the same lookup and recalculation as a typed one.
  edCulturaExit(edCultura);
}

void TF_Simulador_Credito::B_OKClick(ui::Component*) {
  // Copied on OK only, so after a cancel the caller still finds the value it passed in.
  valor = edValor->Value();
  SetModalResult(ui::mrOk);
  Close();
}

void TF_Simulador_Credito::B_CancelaClick(ui::Component*) {
  SetModalResult(ui::mrCancel);
  Close();
}
