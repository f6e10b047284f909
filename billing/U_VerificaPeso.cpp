/*
 * Compares a load's weighbridge ticket with the weight of its load lists and records an authorised
 * release of the difference. TF_VerificaPeso shows figures from queries that belong to
 * TF_Faturamento; its release button runs the login, a permission check and the justification
 * dialog in that order. TDadosJustificativa carries the figures and the releasing user to that
 * dialog, which stores the release and then mails a notice. Its mrOk becomes the mrOk of the
 * weight check. Closing the weight check closes Q_Pesagem and Q_PesoRomaneios, so they have to be
 * opened again before it is next shown.
 */
#include "billing/U_VerificaPeso.h"

#include <QString>
#include <cmath>

#include "billing/U_Faturamento.h"
#include "foundation/BaseFormParts.h"
#include "foundation/LoginConfirmacao.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/FormatFloat.h"
#include "platform/fiscal/Mail.h"
#include "platform/ui/Messages.h"

namespace {

const char* kMensagemDivergencia = "\"Diferença de peso maior que o limite permitido\"";

// The notice's body as the server builds it from the release's binds.
const char* kNotificacaoPeso =
    "'Em ' || to_char(:data, 'dd/mm/yyyy hh24:mi:ss') || ' o usuário ' || :usuario ||', liberou para faturamento o "
    "romaneio ' || :romaneio || ' que apresenta uma diferença de pesagem no Balanção de ' || to_char(:diferenca, "
    "'999999D999') || ' kg. ' || CHR(13) ||\n"
    "CHR(13) ||\n"
    "'Peso Balanção:     ' || to_char(:balancao, '999999') || ' kg '|| CHR(13) ||\n"
    "'Peso Carregamento: ' || to_char(:carregamento, '999999D999') || ' kg ' || CHR(13) ||\n"
    "CHR(13) ||\n"
    "'Justificativa da liberação: ' || :justificativa || CHR(13) ||\n"
    "CHR(13) ||\n"
    "'Para maiores detalhes sobre as diferenças apresentadas, utilizar o  \"Relatório de Divergências Balanção X "
    "Carregamento\"'";

db::Database& Banco() { return DataModule_Library->Database1; }

std::string Aparado(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }
std::string Maiusculo(const std::string& s) { return QString::fromStdString(s).toUpper().toStdString(); }

// A caption label and its value label in a group box, one row per 20 pixels.
ui::Label* Linha(ui::Form& form, ui::GroupBox* caixa, const std::string& nome, const std::string& rotulo, int linha,
                 int larguraRotulo = 110) {
  // The caption label is named after the value label plus "Rotulo"; the constructor below finds
  // captions by that name, so the suffix must stay the same in both places.
  auto* r = new ui::Label(&form, nome + "Rotulo", caixa);
  r->SetCaption(rotulo);
  r->SetBounds(10, 22 + linha * 20, larguraRotulo, 16);
  auto* v = new ui::Label(&form, nome, caixa);
  v->SetAutoSize(false);
  v->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Leaves a 10 pixel margin on the right: in a box 276 wide with a 110 caption the value starts
  // at 122, is 144 wide and ends at 266.
  v->SetBounds(12 + larguraRotulo, 22 + linha * 20, caixa->Width() - larguraRotulo - 22, 16);
  v->SetFontBold(true);
  return v;
}

}  // namespace

// --- weight check ------------------------------------------------------------------

TF_VerificaPeso::TF_VerificaPeso(ui::Component* owner) : TF_Single_Form5(owner, "F_VerificaPeso") {
  SetCaption("Verificação de Pesos");
  SetBorderStyle(ui::BorderStyle::Single);
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(580, 420);

  btnLiberarDivergencia = new ui::Button(this, "btnLiberarDivergencia");
  btnLiberarDivergencia->SetCaption("Liberar Divergência");

  gbPesagem = new ui::GroupBox(this, "gbPesagem");
  gbPesagem->SetCaption("Pesagem");
  gbPesagem->SetBounds(8, 48, 276, 150);
  lblPesagem = Linha(*this, gbPesagem, "lblPesagem", "Pesagem:", 0);
  lblPesoLiquidoPesagem = Linha(*this, gbPesagem, "lblPesoLiquidoPesagem", "Peso Líquido:", 1);
  lblTaraPesagem = Linha(*this, gbPesagem, "lblTaraPesagem", "Tara:", 2);
  lblPesoBrutoPesagem = Linha(*this, gbPesagem, "lblPesoBrutoPesagem", "Peso Bruto:", 3);

  gbRomaneio = new ui::GroupBox(this, "gbRomaneio");
  gbRomaneio->SetCaption("Romaneio a Faturar");
  gbRomaneio->SetBounds(294, 48, 278, 150);
  lblRomaneio = Linha(*this, gbRomaneio, "lblRomaneio", "Romaneio:", 0);
  lblPesoLiquidoRomaneio = Linha(*this, gbRomaneio, "lblPesoLiquidoRomaneio", "Peso Líquido:", 1);
  lblCaixasRomaneio = Linha(*this, gbRomaneio, "lblCaixasRomaneio", "Caixas:", 2);
  lblPesoBrutoRomaneio = Linha(*this, gbRomaneio, "lblPesoBrutoRomaneio", "Peso Bruto:", 3);
  lblGanchos = Linha(*this, gbRomaneio, "lblGanchos", "Ganchos:", 4);
  lblPallets = Linha(*this, gbRomaneio, "lblPallets", "Pallets:", 5);

  gbMesmaPesagem = new ui::GroupBox(this, "gbMesmaPesagem");
  gbMesmaPesagem->SetCaption("Romaneios da Mesma Pesagem");
  gbMesmaPesagem->SetBounds(8, 204, 564, 90);
  {
    // Two columns of three rows.
    auto* esquerda = gbMesmaPesagem;
    lblPesoMesmaPesagem = Linha(*this, esquerda, "lblPesoMesmaPesagem", "Peso Líquido:", 0);
    lblGanchoMesmaPesagem = Linha(*this, esquerda, "lblGanchoMesmaPesagem", "Ganchos:", 1);
    lblCaixasMesmaPesagem = Linha(*this, esquerda, "lblCaixasMesmaPesagem", "Caixas:", 2);
    // The second column reuses rows 0 to 2 and so lands on top of the first until the loops below
    // move it.
    lblPalletMesmaPesagem = Linha(*this, esquerda, "lblPalletMesmaPesagem", "Pallets:", 0);
    lblPesoBrutoMesmaPesagem = Linha(*this, esquerda, "lblPesoBrutoMesmaPesagem", "Peso Bruto:", 1);
    lblRomaneiosMesmaPesagem = Linha(*this, esquerda, "lblRomaneiosMesmaPesagem", "Romaneios:", 2);
    // Linha sized these for the full box, 432 pixels; at 150 they end at 272, before the second
    // column's captions at 292.
    for (ui::Label* v : {lblPesoMesmaPesagem, lblGanchoMesmaPesagem, lblCaixasMesmaPesagem})
      v->SetWidth(150);
    for (ui::Label* v : {lblPalletMesmaPesagem, lblPesoBrutoMesmaPesagem, lblRomaneiosMesmaPesagem}) {
      // Only the horizontal place changes, and the row set by Linha is kept. The values run from
      // 404 to 554, clear of the captions, which end at 402.
      v->SetBounds(404, v->Top(), 150, v->Height());
      if (auto* r = dynamic_cast<ui::Label*>(FindComponent(v->Name() + "Rotulo"))) r->SetLeft(292);
    }
  }

  gbDiferenca = new ui::GroupBox(this, "gbDiferenca");
  gbDiferenca->SetCaption("Diferença");
  gbDiferenca->SetBounds(8, 300, 564, 70);
  auto* formula = new ui::Label(this, "lblFormulaDiferenca", gbDiferenca);
  formula->SetCaption("(Peso Líquido da Pesagem - Peso Bruto dos Romaneios)");
  formula->SetBounds(10, 22, 340, 16);
  lblDiferenca = new ui::Label(this, "lblDiferenca", gbDiferenca);
  lblDiferenca->SetAutoSize(false);
  lblDiferenca->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblDiferenca->SetBounds(354, 18, 200, 24);
  lblDiferenca->SetFontBold(true);
  lblDiferenca->SetFontSize(12);
  lblDiferenca->SetFontColor(Qt::red);

  gbDiferencaEmbarque = new ui::GroupBox(this, "gbDiferencaEmbarque");
  gbDiferencaEmbarque->SetCaption("Diferença");
  // Same place as gbDiferenca: FormShow shows one of the two boxes at a time.
  gbDiferencaEmbarque->SetBounds(8, 300, 564, 70);
  auto embarque = [&](const std::string& nome, const std::string& rotulo, int x) {
    auto* r = new ui::Label(this, nome + "Rotulo", gbDiferencaEmbarque);
    r->SetCaption(rotulo);
    r->SetBounds(x, 30, 60, 16);
    auto* v = new ui::Label(this, nome, gbDiferencaEmbarque);
    v->SetAutoSize(false);
    v->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    v->SetBounds(x + 56, 30, 120, 16);
    v->SetFontBold(true);
    v->SetFontColor(Qt::red);
    return v;
  };
  lblDiferencaCaixaria = embarque("lblDiferencaCaixaria", "Caixaria:", 10);
  lblDiferencaTendal = embarque("lblDiferencaTendal", "Tendal:", 196);
  lblDiferencaTotal = embarque("lblDiferencaTotal", "Total:", 382);
  gbDiferencaEmbarque->SetVisible(false);

  btnLiberarDivergencia->SetBounds(412, 380, 160, 30);

  // The owner is used when it is the billing form, otherwise the global one. The dialog only
  // borrows the form's queries and does not free them; with neither form the assignments are
  // skipped, and the methods below test the pointers for null.
  if (auto* tela = dynamic_cast<TF_Faturamento*>(owner); tela || F_Faturamento) {
    if (!tela) tela = F_Faturamento;
    Q_Pesagem = &tela->Q_Pesagem;
    Q_PesoRomaneios = &tela->Q_PesoRomaneios;
    Q_PesoTipoFrota = &tela->Q_PesoTipoFrota;
    Q_Parametros = &tela->Q_Parametros;
  }

  OnShow = ui::Handler(this, &TF_VerificaPeso::FormShow);
  OnClose = [this](ui::Component* s, ui::CloseAction& a) { FormClose(s, a); };
  btnLiberarDivergencia->OnClick = ui::Handler(this, &TF_VerificaPeso::btnLiberarDivergenciaClick);
}

TF_VerificaPeso::~TF_VerificaPeso() = default;

// Gives 0 for a missing, closed or empty dataset, an unknown field and a null, so a caller cannot
// tell absent data from a real zero.
double TF_VerificaPeso::Valor(db::DataSet* ds, const std::string& campo) const {
  if (!ds || !ds->Active() || ds->IsEmpty()) return 0;
  const db::Field* f = ds->FindField(campo);
  return f && !f->IsNull() ? f->AsFloat() : 0;
}

void TF_VerificaPeso::FormShow(ui::Component* sender) {
  TF_Single_Form5::FormShow(sender);
  // Accepts the same gaps as Valor but returns an empty text, so an absent figure shows as blank
  // and not as 0. A null format returns the field's own text, used for the ticket and load list
  // identifiers.
  auto texto = [](db::DataSet* ds, const std::string& campo, const char* formato) -> std::string {
    if (!ds || !ds->Active() || ds->IsEmpty()) return {};
    const db::Field* f = ds->FindField(campo);
    if (!f || f->IsNull()) return {};
    return formato ? db::FormatFloat(formato, f->AsFloat()) : f->AsString();
  };
  const char* kPesoTicket = "###,###,##0";
  const char* kQuantidade = "##,##0";
  const char* kPesoGancho = "##,##0.000";
  const char* kPeso = "###,###,##0.000";

  lblPesagem->SetCaption(texto(Q_Pesagem, "PESAGEM", nullptr));
  lblPesoLiquidoPesagem->SetCaption(texto(Q_Pesagem, "PESO_LIQUIDO_PESAGEM", kPesoTicket));
  lblTaraPesagem->SetCaption(texto(Q_Pesagem, "TARA_PESAGEM", kPesoTicket));
  lblPesoBrutoPesagem->SetCaption(texto(Q_Pesagem, "PESO_BRUTO_PESAGEM", kPesoTicket));
  lblRomaneio->SetCaption(texto(Q_Pesagem, "ROMANEIO", nullptr));
  lblPesoLiquidoRomaneio->SetCaption(texto(Q_Pesagem, "PESO_LIQUIDO_ROMANEIO", kPeso));
  lblCaixasRomaneio->SetCaption(texto(Q_Pesagem, "QTDE_CAIXAS_ROMANEIO", kQuantidade));
  lblPesoBrutoRomaneio->SetCaption(texto(Q_Pesagem, "PESO_BRUTO_ROMANEIO", kPeso));
  lblGanchos->SetCaption(texto(Q_Pesagem, "QUANTIDADE_GANCHO", kQuantidade));
  lblPallets->SetCaption(texto(Q_Pesagem, "QUANTIDADE_PALLET", kQuantidade));
  lblPesoMesmaPesagem->SetCaption(texto(Q_PesoRomaneios, "QUANTIDADE_PESO", kPeso));
  // In this box hooks and pallets are weights, hence the three decimals; in the load list's box
  // they are counts.
  lblGanchoMesmaPesagem->SetCaption(texto(Q_PesoRomaneios, "PESO_TOTAL_GANCHO", kPesoGancho));
  lblCaixasMesmaPesagem->SetCaption(texto(Q_PesoRomaneios, "QUANTIDADE_EXPEDIDO", kQuantidade));
  lblPalletMesmaPesagem->SetCaption(texto(Q_PesoRomaneios, "PESO_TOTAL_PALLET", kPesoGancho));
  lblPesoBrutoMesmaPesagem->SetCaption(texto(Q_PesoRomaneios, "PESO_TOTAL_EXPEDIDO", kPeso));
  lblRomaneiosMesmaPesagem->SetCaption(texto(Q_PesoRomaneios, "ROMANEIO", nullptr));

  // Positive when the truck weighed more than the lists say: a ticket of 10000 against lists of
  // 9950.5 gives 49.5. A missing side counts as 0, so the other side's whole weight then shows as
  // the difference.
  diferenca = Valor(Q_Pesagem, "PESO_LIQUIDO_PESAGEM") - Valor(Q_PesoRomaneios, "PESO_TOTAL_EXPEDIDO");
  lblDiferenca->SetCaption(db::FormatFloat(kPeso, diferenca));
  lblDiferencaCaixaria->SetCaption(db::FormatFloat(kPeso, Valor(Q_Pesagem, "DIFERENCA_PESO_CAIXARIA")) + " kg");
  lblDiferencaTendal->SetCaption(db::FormatFloat(kPeso, Valor(Q_Pesagem, "DIFERENCA_PESO_TENDAL")) + " kg");
  lblDiferencaTotal->SetCaption(db::FormatFloat(kPeso, Valor(Q_Pesagem, "DIFERENCA_PESO")) + " kg");

  // Weighed at the loading place: the breakdown replaces the net difference,
  // and the dialog loses the height of the box it no longer shows.
  const bool localEmbarque = Valor(Q_Pesagem, "PESAGEM_LOCAL_EMBARQUE") == 1;
  // Each branch acts only when the wrong box is showing, so showing the form again for another
  // kind of ticket switches it back.
  if (localEmbarque && gbDiferenca->Visible()) {
    gbDiferenca->SetVisible(false);
    gbDiferencaEmbarque->SetVisible(true);
  } else if (!localEmbarque && !gbDiferenca->Visible()) {
    gbDiferenca->SetVisible(true);
    gbDiferencaEmbarque->SetVisible(false);
  }
}

void TF_VerificaPeso::FormClose(ui::Component*, ui::CloseAction&) {
  if (Q_Pesagem) Q_Pesagem->Close();
  if (Q_PesoRomaneios) Q_PesoRomaneios->Close();
}

void TF_VerificaPeso::btnLiberarDivergenciaClick(ui::Component*) {
  // Tested here as well, so a direct call of the handler cannot get past a disabled button.
  if (!btnLiberarDivergencia->Enabled()) return;
  TF_Verifica_Senha* login = nullptr;
  TF_PesagemJustificativaDivergenciaCarregamento* justificativa = nullptr;
  // Both dialogs are released on every way out.
  struct Libera {
    // References to the pointers, not copies: both are still null when the guard is built, and the
    // destructor frees whichever dialogs exist by then.
    TF_Verifica_Senha*& l;
    TF_PesagemJustificativaDivergenciaCarregamento*& j;
    ~Libera() {
      if (l) ui::Free(l);
      if (j) ui::Free(j);
    }
  } libera{login, justificativa};

  login = ui::Form::Create<TF_Verifica_Senha>(this);
  login->ShowModal();
  // The flag decides, not the modal result; a cancelled or failed login leaves it false.
  if (!login->Conectou) return;
  // This name is used for the permission lookup, stored with the release and quoted in the notice,
  // so the release belongs to whoever logged in here and not to the user of the running program.
  const std::string usuario = Maiusculo(Aparado(login->Usuario->Text()));

  db::Query direito(&Banco());
  direito.SQL().SetText(
      "SELECT LIBERA_CARREGAMENTO_DIVERGENTE FROM TALVO_RH.FUNCIONARIO WHERE USERNAME = :USUARIO");
  direito.ParamByName("USUARIO").SetAsString(usuario);
  direito.Open();
  // An unknown user, a null permission and any value other than 1 are all refused.
  if (direito.IsEmpty() || direito.Fields(0).IsNull() || direito.Fields(0).AsInteger() != 1) {
    ui::MessageDlg("Usuário sem permissão para Liberar Divergência de Peso!", ui::mtWarning, ui::mbOK);
    return;
  }

  // The ticket's key is taken once and both queries are reopened with it, so the figures handed to
  // the justification are read after the login and not when the form was shown.
  const double idPesagem = Valor(Q_Pesagem, "ID_PESAGEM");
  if (Q_PesoRomaneios) {
    Q_PesoRomaneios->Close();
    if (auto* p = Q_PesoRomaneios->Params().FindParam("ID_PESAGEM")) p->SetAsFloat(idPesagem);
    Q_PesoRomaneios->Open();
  }
  if (Q_PesoTipoFrota) {
    Q_PesoTipoFrota->Close();
    Q_PesoTipoFrota->ParamByName("ID_PESAGEM").SetAsFloat(idPesagem);
    Q_PesoTipoFrota->Open();
  }

  justificativa = ui::Form::Create<TF_PesagemJustificativaDivergenciaCarregamento>(this);
  TDadosJustificativa& d = justificativa->dadosJustificativa;
  {
    db::Query empresa(&Banco());
    empresa.SQL().SetText("SELECT CODIGO_EMPRESA FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO");
    empresa.ParamByName("ROMANEIO").SetAsFloat(Valor(Q_Pesagem, "ROMANEIO"));
    empresa.Open();
    // EnviaNotificacao finds the sender's mail account by this company code; an unknown load list
    // gives 0.
    d.codigoEmpresa = empresa.IsEmpty() ? 0 : empresa.Fields(0).AsFloat();
  }
  d.tipo = "P";
  d.idPesagem = idPesagem;
  d.pesagem1 = Valor(Q_Pesagem, "PESO_LIQUIDO_PESAGEM");
  d.pesagem2 = Valor(Q_PesoRomaneios, "PESO_TOTAL_EXPEDIDO");
  // Computed again from the reopened rows; the member diferenca still holds the value from
  // FormShow.
  d.diferenca = d.pesagem1 - d.pesagem2;
  // Both limits come from one source: the fleet type's row if the ticket has one, otherwise the
  // general parameters. A null limit in the fleet row becomes 0 through Valor and is not replaced
  // by the general one.
  if (Q_PesoTipoFrota && !Q_PesoTipoFrota->IsEmpty()) {
    d.limiteMaior = Valor(Q_PesoTipoFrota, "PESO_MAXIMO_FROTA_BALANCAO");
    d.limiteMenor = Valor(Q_PesoTipoFrota, "PESO_MINIMO_FROTA_BALANCAO");
  } else {
    d.limiteMaior = Valor(Q_Parametros, "PESO_MAXIMO_BALANCAO");
    d.limiteMenor = Valor(Q_Parametros, "PESO_MINIMO_BALANCAO");
  }
  // Taken as text for the notice. Without a row d.romaneio keeps its initial value.
  if (Q_PesoRomaneios && Q_PesoRomaneios->Active() && !Q_PesoRomaneios->IsEmpty())
    if (const db::Field* f = Q_PesoRomaneios->FindField("ROMANEIO")) d.romaneio = f->AsString();
  d.strMensagem = kMensagemDivergencia;
  d.usuario = usuario;

  // B_GravarClick sets mrOk after its commit, so the weight check ends as accepted only with a
  // stored release. Any other result leaves it open.
  if (justificativa->ShowModal() == ui::mrOk) SetModalResult(ui::mrOk);
}

// --- login ---------------------------------------------------------------------------

TF_Verifica_Senha::TF_Verifica_Senha(ui::Component* owner) : TFilter(owner, "F_Verifica_Senha") {
  SetCaption("Login");
  const CamposLogin campos = MontaCamposLogin(*this, "Usuário", "Senha");
  Image1 = campos.Image1;
  Label1 = campos.Label1;
  Label2 = campos.Label2;
  Label3 = campos.Label3;
  Usuario = campos.Usuario;
  Senha = campos.Senha;

  OnShow = ui::Handler(this, &TF_Verifica_Senha::FormShow);
  OnClose = [this](ui::Component* s, ui::CloseAction& a) { FormClose(s, a); };
  Usuario->OnExit = ui::Handler(this, &TF_Verifica_Senha::UsuarioExit);
  Usuario->OnKeyDown = [this](ui::Component* s, int& k, int sh) { UsuarioKeyDown(s, k, sh); };
  Senha->OnKeyDown = [this](ui::Component* s, int& k, int sh) { SenhaKeyDown(s, k, sh); };
  B_OK->OnClick = ui::Handler(this, &TF_Verifica_Senha::B_OKClick);
  B_Cancela->OnClick = ui::Handler(this, &TF_Verifica_Senha::B_CancelaClick);
}

void TF_Verifica_Senha::FormShow(ui::Component*) {
  // Proposes the current user, who can be overwritten by a colleague with the permission.
  Usuario->SetText(UsuarioAtual());
  Conectou = false;
}

// The login connection serves to test the password and ends with the dialog, while Conectou keeps
// the outcome for the caller.
void TF_Verifica_Senha::FormClose(ui::Component*, ui::CloseAction&) { Database_Login.Close(); }

// Shows the name as it will be used. B_OKClick upper-cases it again, so it does not depend on this
// event having run.
void TF_Verifica_Senha::UsuarioExit(ui::Component*) { Usuario->SetText(Maiusculo(Usuario->Text())); }

void TF_Verifica_Senha::UsuarioKeyDown(ui::Component*, int& key, int) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    // Zeroing the key keeps Enter from being handled a second time after the focus has moved to
    // the password.
    key = 0;
    Senha->SetFocus();
  } else if (key == Qt::Key_Escape) {
    B_Cancela->Click();
  }
}

void TF_Verifica_Senha::SenhaKeyDown(ui::Component*, int& key, int) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    key = 0;
    // Goes through the button, so Enter and a mouse click run the same check.
    B_OK->Click();
  } else if (key == Qt::Key_Escape) {
    B_Cancela->Click();
  }
}

void TF_Verifica_Senha::B_OKClick(ui::Component*) {
  // A failure of this probe is not reported; the login attempt below decides the outcome.
  try {
    // Makes sure the main connection is up before its parameters are copied.
    Banco().Session().QueryValue("SELECT /*PRG #4760*/ * FROM DUAL");
  } catch (const std::exception&) {
  }
  // The password goes as typed: passwords are case-sensitive.
  if (ConectaLoginConfirmacao(Database_Login, Maiusculo(Usuario->Text()), Senha->Text())) {
    Conectou = true;
    Close();
    return;
  }
  // The dialog stays open after a refusal, with the focus on the password for another try.
  Conectou = false;
  ui::MessageDlg("Senha e usuário não combinam !", ui::mtError, ui::mbOK);
  Senha->SetFocus();
}

void TF_Verifica_Senha::B_CancelaClick(ui::Component*) {
  Conectou = false;
  Close();
}

// --- justification --------------------------------------------------------------------

void LargurasColunasJustificativa(int largura, int larguras[5]) {
  // Halves go to the even neighbour (the default rounding mode).
  const int coluna = static_cast<int>(std::nearbyint(largura / 5.0));
  for (int i = 0; i < 4; ++i) larguras[i] = coluna;
  // The last column takes the remainder, so the five add up to the full width: 684 - 548 = 136.
  // Rounding leaves it at most two pixels away from the others.
  larguras[4] = largura - 4 * coluna;
}

namespace {

// The justification dialog lays its grid out again on every resize.
class GradeJustificativa : public ui::Panel {
public:
  using ui::Panel::Panel;
  std::function<void()> aoRedimensionar;

protected:
  void resizeEvent(QResizeEvent* e) override {
    ui::Panel::resizeEvent(e);
    // Empty until the dialog's constructor assigns it, so earlier resizes go no further than the
    // base class.
    if (aoRedimensionar) aoRedimensionar();
  }
};

}  // namespace

TF_PesagemJustificativaDivergenciaCarregamento::TF_PesagemJustificativaDivergenciaCarregamento(ui::Component* owner)
    : TF_Single_Form5(owner, "F_PesagemJustificativaDivergenciaCarregamento") {
  SetCaption("Justificativa Diferença de Peso");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(700, 340);

  B_Gravar = AddToolButton(*this, ToolBar1, "B_Gravar", "&Gravar", "Gravar Justificativa", true);
  PlaceBefore(B_Gravar, B_Sair);

  pnlMensagem = new ui::Panel(this, "pnlMensagem");
  pnlMensagem->SetBounds(8, 48, 684, 32);
  pnlMensagem->SetFontBold(true);
  pnlMensagem->SetFontSize(11);
  pnlMensagem->SetFontColor(Qt::red);

  auto* grade = new GradeJustificativa(this, "pnlGrade");
  pnlGrade = grade;
  pnlGrade->SetBounds(8, 86, 684, 52);
  pnlGrade->SetBevelOuter(ui::BevelKind::None);
  static const char* kTitulos[5] = {"Pesagem Caminhão", "Peso Carregamento", "Diferença", "Limite Maior",
                                    "Limite Menor"};
  for (int i = 0; i < 5; ++i) {
    pnlCabecalho[i] = new ui::Panel(this, "pnlCabecalho" + std::to_string(i + 1), pnlGrade);
    pnlCabecalho[i]->SetCaption(kTitulos[i]);
    pnlCabecalho[i]->SetFontBold(true);
    pnlCabecalho[i]->SetBevelOuter(ui::BevelKind::Raised);
    pnlValor[i] = new ui::Panel(this, "pnlValor" + std::to_string(i + 1), pnlGrade);
    pnlValor[i]->SetBevelOuter(ui::BevelKind::Lowered);
  }
  // Assigned after the loop because FormResize uses all ten cell panels; a resize of the grid
  // before they exist must not reach it.
  grade->aoRedimensionar = [this] { FormResize(this); };

  lblJustifique = new ui::Label(this, "lblJustifique");
  lblJustifique->SetCaption("Justifique a diferença para continuar!");
  lblJustifique->SetFontBold(true);
  lblJustifique->SetBounds(8, 146, 400, 16);
  auto* rotulo = new ui::Label(this, "lblJustificativa");
  rotulo->SetCaption("Justificativa");
  rotulo->SetBounds(8, 168, 200, 16);
  mmJustificativa = new ui::Memo(this, "mmJustificativa");
  mmJustificativa->SetBounds(8, 186, 684, 146);
  mmJustificativa->SetMaxLength(1020);

  OnShow = ui::Handler(this, &TF_PesagemJustificativaDivergenciaCarregamento::FormShow);
  OnClose = [this](ui::Component* s, ui::CloseAction& a) { FormClose(s, a); };
  B_Gravar->OnClick = ui::Handler(this, &TF_PesagemJustificativaDivergenciaCarregamento::B_GravarClick);
  // Places the cells once from the constructor, without waiting for a resize event.
  FormResize(this);
}

void TF_PesagemJustificativaDivergenciaCarregamento::FormResize(ui::Component*) {
  int larguras[5];
  LargurasColunasJustificativa(pnlGrade->Width(), larguras);
  // Header and value rows share the height, and an odd pixel goes to the values: 52 gives 26 and
  // 26, 53 gives 26 and 27.
  const int altura = pnlGrade->Height() / 2;
  int x = 0;
  for (int i = 0; i < 5; ++i) {
    pnlCabecalho[i]->SetBounds(x, 0, larguras[i], altura);
    pnlValor[i]->SetBounds(x, altura, larguras[i], pnlGrade->Height() - altura);
    // Each column starts where the previous one ends, so rounding leaves no gap between them.
    x += larguras[i];
  }
}

void TF_PesagemJustificativaDivergenciaCarregamento::FormShow(ui::Component* sender) {
  TF_Single_Form5::FormShow(sender);
  const TDadosJustificativa& d = dadosJustificativa;
  pnlMensagem->SetCaption(d.strMensagem);
  // The ticket's weight and both limits are shown in whole kilograms, the load's weight and the
  // difference with three decimals.
  pnlValor[0]->SetCaption(db::FormatFloat("###,###,##0", d.pesagem1) + " Kg");
  pnlValor[1]->SetCaption(db::FormatFloat("###,###,##0.000", d.pesagem2) + " Kg");
  pnlValor[2]->SetCaption(db::FormatFloat("###,###,##0.000", d.diferenca) + " Kg");
  pnlValor[3]->SetCaption(db::FormatFloat("###,###,##0", d.limiteMaior) + " Kg");
  pnlValor[4]->SetCaption(db::FormatFloat("###,###,##0", d.limiteMenor) + " Kg");
  FormResize(this);
  mmJustificativa->SetFocus();
}

void TF_PesagemJustificativaDivergenciaCarregamento::FormClose(ui::Component*, ui::CloseAction&) {
  // Clears what is displayed but not dadosJustificativa, which the notice still needs after the
  // dialog has its result.
  pnlMensagem->SetCaption({});
  for (ui::Panel* p : pnlValor) p->SetCaption({});
  mmJustificativa->Clear();
}

void TF_PesagemJustificativaDivergenciaCarregamento::B_GravarClick(ui::Component*) {
  const std::string texto = mmJustificativa->Text();
  // Blanks at either end do not count towards the ten characters, so nine letters padded with
  // spaces are refused. The text is stored as typed; the notice gets it trimmed.
  if (QString::fromStdString(texto).trimmed().size() < 10) {
    ui::MessageDlg("A justificativa deverá conter pelo menos 10 (Dez) caracteres!", ui::mtWarning, ui::mbOK);
    mmJustificativa->SetFocus();
    return;
  }

  db::Database& banco = Banco();
  try {
    // An open transaction is joined, and the Commit below then also stores what was pending in it.
    if (!banco.InTransaction()) banco.StartTransaction();
    db::Query q(&banco);
    // Selects by ticket, so each load list with this ID_PESAGEM gets the release, not just the one
    // about to be billed. The time is the database server's.
    q.SQL().SetText(
        "UPDATE /*PRG#8978*/ TALVO_VEN.ROMANEIO SET DATA_LIBERACAO_PESO = SYSDATE, "
        "USUARIO_LIBERACAO_PESO = :USUARIO, JUSTIFICATIVA_LIBERACAO_PESO = :JUSTIFICATIVA "
        "WHERE ID_PESAGEM = :ID_PESAGEM");
    q.ParamByName("USUARIO").SetAsString(dadosJustificativa.usuario);
    q.ParamByName("JUSTIFICATIVA").SetAsString(texto);
    q.ParamByName("ID_PESAGEM").SetAsFloat(dadosJustificativa.idPesagem);
    q.ExecSQL();
    banco.Commit();
  } catch (const std::exception& e) {
    // A rollback that fails too is swallowed, so the message below still reports the error that
    // stopped the update.
    try {
      if (banco.InTransaction()) banco.Rollback();
    } catch (const std::exception&) {
    }
    ui::MessageDlg(std::string("Operação Cancelada! Erro ao gravar justificativa. ") + '\r' + e.what(), ui::mtError,
                   ui::mbOK);
    // Returns without a modal result, so the typed text is still there for another attempt.
    return;
  }
  SetModalResult(ui::mrOk);

  // The release is stored: a notice that cannot go is said, and changes nothing.
  dadosJustificativa.strJustificativa = Aparado(texto);
  erroNotificacao.clear();
  try {
    // The return value is not used: a missing mail account or recipient passes without a message,
    // and only an exception leads to the warning.
    EnviaNotificacao();
  } catch (const std::exception& e) {
    erroNotificacao = e.what();
    ui::MessageDlg("A liberação foi gravada, mas o aviso por e-mail aos superiores não foi enviado:\r" +
                       erroNotificacao,
                   ui::mtWarning, ui::mbOK);
  }
}

// Returns false when the company has no usable mail account or the user's superiors have no
// address, and true once sendMail has returned. A database or mail failure leaves as an exception,
// which B_GravarClick turns into a warning.
bool TF_PesagemJustificativaDivergenciaCarregamento::EnviaNotificacao() {
  const TDadosJustificativa& d = dadosJustificativa;
  db::Database& banco = Banco();

  db::Query conta(&banco);
  conta.SQL().SetText(
      "select smtp host_pop, pop3 porta_pop, mail_faturamento_saida email, senha_faturamento senha, "
      "smtp host_smtp, porta porta_smtp, possui_conexao_segura_ssl, utiliza_autenticacao_servidor, "
      "gravar_senha_autenticacao from talvo_fis.empresa where codigo_empresa = :codigo_empresa");
  conta.ParamByName("codigo_empresa").SetAsFloat(d.codigoEmpresa);
  conta.Open();
  if (conta.IsEmpty()) return false;
  // Trimmed before the test, so a field holding only blanks counts as missing.
  const std::string email = Aparado(conta.FieldByName("email").AsString());
  const std::string host = Aparado(conta.FieldByName("host_smtp").AsString());
  if (email.empty() || host.empty()) return false;

  db::Query destinos(&banco);
  // Goes from the releasing user to the rows where that user is the subordinate, then to the
  // employee on the other side of each row, and takes that person's addresses of type "PE".
  destinos.SQL().SetText(
      "select e.email from talvo_rh.funcionario f, talvo_rh.funcionario_subordinado fs, "
      "talvo_rh.funcionario s, talvo_ven.entidade_email e "
      "where f.username = trim(:usuario) and fs.codigo_subordinado = f.codigo_funcionario "
      "and s.codigo_funcionario = fs.codigo_funcionario and e.id_entidade = s.id_entidade "
      "and e.tipo_mail = 'PE' order by e.id_entidade_email");
  destinos.ParamByName("usuario").SetAsString(d.usuario);
  destinos.Open();
  std::string lista;
  for (destinos.First(); !destinos.Eof(); destinos.Next()) lista += destinos.Fields(0).AsString() + ";";
  fiscal::MailMessage m;
  m.to = fiscal::splitAddresses(lista);
  // Checked before the body is built, so no further query runs for a notice nobody would get.
  if (m.to.empty()) return false;

  db::Query corpo(&banco);
  // The server puts the text together from binds, so quotes in the justification cannot break the
  // statement.
  corpo.SQL().SetText(std::string("select ") + kNotificacaoPeso + " corpo from dual");
  // Read from the server's clock in a query of its own, so it can be a moment later than the
  // stored DATA_LIBERACAO_PESO.
  corpo.ParamByName("data").SetAsDateTime(banco.Session().QueryValue("SELECT SYSDATE FROM DUAL").AsFloat());
  corpo.ParamByName("usuario").SetAsString(d.usuario);
  corpo.ParamByName("romaneio").SetAsString(d.romaneio);
  corpo.ParamByName("diferenca").SetAsFloat(d.diferenca);
  corpo.ParamByName("balancao").SetAsFloat(d.pesagem1);
  corpo.ParamByName("carregamento").SetAsFloat(d.pesagem2);
  corpo.ParamByName("justificativa").SetAsString(d.strJustificativa);
  corpo.Open();

  m.from = email;
  m.subject = "Liberação Romaneio " + d.romaneio + " com divergência de peso";
  m.body = corpo.FieldByName("corpo").AsString();

  fiscal::MailServer servidor;
  servidor.host = host;
  // A null port leaves the default of MailServer in place.
  if (!conta.FieldByName("porta_smtp").IsNull()) servidor.port = conta.FieldByName("porta_smtp").AsInteger();
  // The account's setting says whether the server is secure; its password
  // goes only over TLS whatever the setting.
  servidor.tls = conta.FieldByName("possui_conexao_segura_ssl").AsInteger() == 1 ? fiscal::MailTls::Required
                                                                                 : fiscal::MailTls::NotRequired;
  // Authenticating sends the account's password, which sendMail only does over TLS.
  if (conta.FieldByName("utiliza_autenticacao_servidor").AsInteger() == 1) {
    // The sender's address doubles as the login name. When the account does not use
    // authentication, user and password are left unset.
    servidor.user = email;
    servidor.password = conta.FieldByName("senha").AsString();
  }
  fiscal::sendMail(servidor, m);
  return true;
}
