/*
 * Edits one delivery place of a client and fills its address from the postal code. Liga ties the
 * boxes to the row, FormShow sets captions, masks and locks by the type of the client, and the
 * postal code then drives the rest, either on leaving its box or through the search button. Both
 * paths choose between the postal-code service and the local tables by the client form's
 * configuration. That form is read through the global F_Entidade2_Cliente, and without it the
 * dialog acts as for a domestic client with no service.
 */
#include "registry/U_Entidade2_Cliente_Local_Entrega.h"

#include "foundation/U_Datamodule_Library.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"

#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/ui/Messages.h"
#include "registry/U_Entidade2_Cliente.h"
#include "registry/U_Entidade2_Detalhe.h"

namespace {
// Only the space character counts as blank here; an empty string also gives true, because no other
// character is found.
bool Vazio(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }
}  // namespace

TF_Entidade2_Cliente_Local_Entrega::TF_Entidade2_Cliente_Local_Entrega(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Entidade2_Cliente_Local_Entrega") {
  SetCaption("Local de entrega");
  SetClientSize(560, 330);
  B_Novo->SetVisible(false);
  auto* corpo = new ui::Panel(this, "pnlCorpo", this);
  corpo->SetAlign(ui::Align::Client);
  auto rotulo = [&](const char* nome, const char* texto, int x, int y) {
    return new ui::Label(this, nome, corpo, texto, {x, y, 160, 14});
  };
  auto edit = [&](const char* nome, int x, int y, int w) {
    auto* e = new ui::DBEdit(this, nome, corpo);
    e->SetBounds(x, y, w, 21);
    // Each box made by this helper turns its input into upper case; the memo for the route is
    // created apart and does not.
    e->SetCharCase(ui::CharCase::Upper);
    return e;
  };
  rotulo("lbCEP", "CEP", 8, 8);
  dbeCEP = edit("dbeCEP", 8, 24, 90);
  sbPesquisaCEP = new ui::SpeedButton(this, "sbPesquisaCEP", corpo);
  sbPesquisaCEP->SetCaption("...");
  sbPesquisaCEP->SetHint("Pesquisar CEP (F3)");
  sbPesquisaCEP->SetBounds(100, 24, 22, 21);
  rotulo("lbEndereco", "Endereço/Número", 130, 8);
  dbeEndereco = edit("dbeEndereco", 130, 24, 320);
  dbeNumero = edit("dbeNumero", 454, 24, 90);
  dbeNumero->SetMaxLength(20);
  rotulo("lbBairro", "Bairro", 8, 50);
  dbeBairro = edit("dbeBairro", 8, 66, 200);
  rotulo("lbCidade", "Cidade / UF", 214, 50);
  dbeCidade = edit("dbeCidade", 214, 66, 200);
  dbeUF = edit("dbeUF", 418, 66, 34);
  rotulo("lbTelefone", "Telefone", 458, 50);
  dbeTelefone = edit("dbeTelefone", 458, 66, 86);
  lbCNPJ = rotulo("lbCNPJ", "CNPJ", 8, 92);
  dbeCNPJ = edit("dbeCNPJ", 8, 108, 150);
  lbInscricaoEstadual = rotulo("lbInscricaoEstadual", "Inscrição Estadual", 164, 92);
  dbeInscricaoEstadual = edit("dbeInscricaoEstadual", 164, 108, 130);
  rotulo("lbMatricula", "Nº Matrícula", 300, 92);
  dbeMatricula = edit("dbeMatricula", 300, 108, 120);
  rotulo("lbRazaoSocial", "Razão Social", 8, 134);
  dbeRazaoSocial = edit("dbeRazaoSocial", 8, 150, 536);
  rotulo("lbLatitude", "Latitude", 8, 176);
  dbeLatitude = edit("dbeLatitude", 8, 192, 120);
  rotulo("lbLongitude", "Longitude", 134, 176);
  dbeLongitude = edit("dbeLongitude", 134, 192, 120);
  rotulo("lbPontoReferencia", "Ponto de Referência", 260, 176);
  dbePontoReferencia = edit("dbePontoReferencia", 260, 192, 284);
  rotulo("lbItinerario", "Itinerário / Observações", 8, 218);
  dbeItinerario = new ui::DBMemo(this, "dbeItinerario", corpo);
  dbeItinerario->SetBounds(8, 234, 536, 50);
  FirstTabField = dbeCEP;

  OnShow = ui::Handler(this, &TF_Entidade2_Cliente_Local_Entrega::FormShow);
  dbeCEP->OnExit = ui::Handler(this, &TF_Entidade2_Cliente_Local_Entrega::dbeCEPExit);
  sbPesquisaCEP->OnClick = ui::Handler(this, &TF_Entidade2_Cliente_Local_Entrega::sbPesquisaCEPClick);
  dbeCEP->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key != Qt::Key_F3) return;
    key = 0;
    ui::Dispatch(this, [this] { sbPesquisaCEPClick(sbPesquisaCEP); });
  };
  for (ui::DBEdit* e : {dbeLatitude, dbeLongitude})
    e->OnKeyPress = [e](ui::Component*, char16_t& key) {
      // Latitude and longitude share the client form's key rule, which also sees the text typed so
      // far. A refused key is zeroed and so does not reach the box.
      if (!TF_Entidade2_Cliente::TeclaCoordenadaAceita(e->Text(), key)) key = 0;
    };
  // The factory may be unset. Then cep_ stays null, and the two postal-code handlers test for that
  // before they use the service.
  if (FabricaConsultaCep()) cep_ = FabricaConsultaCep()();
}

TF_Entidade2_Cliente_Local_Entrega::~TF_Entidade2_Cliente_Local_Entrega() = default;

void TF_Entidade2_Cliente_Local_Entrega::Liga(db::Query& q) {
  DS_LocalEntrega.SetDataSet(&q);
  const std::pair<ui::Control*, const char*> campos[] = {
      {dbeCEP, "CEP"},           {dbeEndereco, "ENDERECO"},   {dbeNumero, "NUMERO"},
      {dbeBairro, "BAIRRO"},     {dbeCidade, "CIDADE"},       {dbeUF, "UF"},
      {dbeTelefone, "TELEFONE"}, {dbeCNPJ, "CNPJ_COBRANCA"},  {dbeInscricaoEstadual, "INSCRICAO_ESTADUAL"},
      {dbeMatricula, "NUMERO_MATRICULA"}, {dbeRazaoSocial, "RAZAO_SOCIAL"}, {dbeLatitude, "LATITUDE"},
      {dbeLongitude, "LONGITUDE"}, {dbePontoReferencia, "PONTO_REFERENCIA"}};
  // The cast holds because each control in the table above is a DBEdit. The memo is of another
  // type and is bound on its own below; adding it to the table would break the cast.
  for (const auto& [c, campo] : campos) static_cast<ui::DBEdit*>(c)->SetField(ui::BindField(&DS_LocalEntrega, campo));
  dbeItinerario->SetField(ui::BindField(&DS_LocalEntrega, "ITINERARIO"));
}

bool TF_Entidade2_Cliente_Local_Entrega::Editando() const {
  // With no query bound yet the state counts as inactive, so the callers can ask before Liga has
  // run.
  const auto s = DS_LocalEntrega.GetDataSet() ? DS_LocalEntrega.GetDataSet()->State() : db::DataSetState::Inactive;
  return s == db::DataSetState::Edit || s == db::DataSetState::Insert;
}

bool TF_Entidade2_Cliente_Local_Entrega::Estrangeiro() const {
  return F_Entidade2_Cliente && F_Entidade2_Cliente->TipoEntidade() == "E";
}

bool TF_Entidade2_Cliente_Local_Entrega::UsaServico() const {
  return F_Entidade2_Cliente && F_Entidade2_Cliente->Config("UTILIZA_WEBSERVICE_CEP") == 1;
}

// Opens or locks street and district and colours them to match. City and state are disabled
// whatever the argument is, since they are filled from the postal code; dbeCEPExit opens them for
// a foreign client when the service is on.
void TF_Entidade2_Cliente_Local_Entrega::HabilitaCamposEndereco(bool Habilitar) {
  for (ui::DBEdit* e : {dbeEndereco, dbeBairro}) {
    e->SetEnabled(Habilitar);
    e->SetColor(Habilitar ? QColor(Qt::white) : ui::ReadOnlyColor());
  }
  for (ui::DBEdit* e : {dbeCidade, dbeUF}) e->SetEnabled(false);
}

void TF_Entidade2_Cliente_Local_Entrega::FormShow(ui::Component* sender) {
  TF_DetailGrid2::FormShow(sender);
  TF_Entidade2_Cliente* c = F_Entidade2_Cliente;
  const bool web = c && c->Config("UTILIZA_WEBSERVICE_CEP") != 0;
  // The address is typed by hand for a foreign client or when no service is configured. Otherwise
  // street and district start locked and wait for the lookup to fill or open them.
  HabilitaCamposEndereco(Estrangeiro() || !web);
  if (!c) return;
  const std::string tipo = c->TipoEntidade();
  const bool brasil = c->Config("CODIGO_PAIS_EMPRESA") == 55;
  // Restored first, because the foreign branch below shortens this caption and the same dialog may
  // be shown again for another client type.
  lbInscricaoEstadual->SetCaption("Inscrição Estadual");
  if (tipo == "E") {
    lbCNPJ->SetCaption("CNPJ");
    dbeCNPJ->SetEditMask("");
    lbInscricaoEstadual->SetCaption("Insc. Estadual");
  } else if (tipo == "J" || tipo == "F") {
    const bool j = tipo == "J";
    if (brasil) {
      lbCNPJ->SetCaption(j ? "CNPJ" : "CPF");
      dbeCNPJ->SetEditMask(j ? c->MASK_CNPJ : c->MASK_CPF);
    } else {
      // Outside Brazil the name and mask of the registration number come from the configuration,
      // with one pair for companies and another for persons. When no name is configured, the
      // caption falls back to CNPJ or CPF and the mask is left as it stands.
      const std::string nome = c->ConfigTexto(j ? "NOMENCLATURA_REGISTRO_EXTERIOR" : "EXTERIOR_NOMENCLATURA_FISICA");
      if (!nome.empty()) {
        lbCNPJ->SetCaption(nome);
        dbeCNPJ->SetEditMask(c->ConfigTexto(j ? "EXTERIOR_MASCARA_PESSOA_JURID" : "EXTERIOR_MASCARA_PESSOA_FISICA"));
      } else {
        lbCNPJ->SetCaption(j ? "CNPJ" : "CPF");
      }
    }
  }
}

void TF_Entidade2_Cliente_Local_Entrega::dbeCEPExit(ui::Component*) {
  db::DataSet* q = DS_LocalEntrega.GetDataSet();
  if (!q) return;
  // Two cases skip the lookup: a row that is not being edited, which is left alone, and a foreign
  // client with the service on. In the second case the four address boxes are opened, city and
  // state included, so the address can be typed.
  if (!Editando() || (Estrangeiro() && UsaServico())) {
    if (Editando()) {
      for (ui::DBEdit* e : {dbeEndereco, dbeBairro, dbeCidade, dbeUF}) {
        e->SetEnabled(true);
        e->SetColor(Qt::white);
      }
    }
    return;
  }
  auto f = [q](const char* c) -> db::Field& { return q->FieldByName(c); };
  const std::string cep = f("CEP").AsString();
  if (UsaServico()) {
    if (!cep_) {
      FuncaoNaoDisponivel("Consulta de CEP");
      return;
    }
    // The service answers 0 for success, -1 for a code it does not know and another value for a
    // failed call. Both failures end in Abort, so the address fields below keep what they had.
    const int r = cep_->Consulta(cep);
    if (r == -1) {
      ui::MessageDlg("CEP não encontrado!", ui::mtWarning, ui::mbOK);
      ui::Abort();
    }
    if (r != 0) {
      ui::MessageDlg("Falha na Comunicação!", ui::mtError, ui::mbOK);
      ui::Abort();
    }
    const TDadosCEP& d = cep_->Dados;
    f("ENDERECO").SetAsString(d.Endereco);
    f("BAIRRO").SetAsString(d.Bairro);
    f("CIDADE").SetAsString(d.Municipio);
    f("UF").SetAsString(d.UF);
    // A box stays open only where the service gave nothing. For example, a code that returns a
    // street but an empty district locks dbeEndereco and leaves dbeBairro open for typing.
    dbeEndereco->SetEnabled(d.Endereco.empty());
    dbeBairro->SetEnabled(d.Bairro.empty());
    if (dbeNumero->CanFocus()) dbeNumero->SetFocus();
    return;
  }
  HabilitaCamposEndereco(true);
  // The street from the table fills an empty field only, so a street already typed or stored is
  // kept when the code changes.
  if (!Vazio(cep) && !Estrangeiro() && f("ENDERECO").AsString().empty())
    f("ENDERECO").SetValue(BuscaCampo("TALVO_FIN.CEP", "Logradouro", "CEP", db::Value(cep)));
  auto cidade = DataModule_Library->Database1.Session().Prepare(
      "SELECT /*PRG#4358*/ C.DESCRICAO, C.UF, C.ID_CIDADE FROM TALVO_FIN.CEP CEP, TALVO_FIN.CIDADE C"
      " WHERE CEP.CODIGO_CIDADE = C.ID_CIDADE AND CEP.CEP = :CEP");
  cidade.Bind("CEP", db::Value(cep));
  const bool achou = cidade.Step();
  const std::string desc = achou ? cidade.Column(0).AsString() : std::string();
  const std::string uf = achou ? cidade.Column(1).AsString() : std::string();
  // With the setting at 1 the result is written even when no city was found, which empties city
  // and state. With another setting, a code without a city leaves a new row as it is, while a row
  // being edited takes the city and state of the entity, if they were handed over.
  if (LeConfiguracao("APROVACAO_LIMITE_CREDITO").AsInteger() == 1 || achou) {
    f("CIDADE").SetAsString(desc);
    f("UF").SetAsString(uf);
  } else if (q->State() == db::DataSetState::Edit && temCidadeEntidade_) {
    f("CIDADE").SetAsString(cidadeEntidade_);
    f("UF").SetAsString(ufEntidade_);
  }
  if (!Vazio(cep)) {
    const db::Value v = DataModule_Library->Database1.Session().QueryValue(
        "SELECT COUNT(*) FROM TALVO_FIN.CIDADE C, TALVO_FIN.CEP CEP WHERE C.CODIGO = CEP.CODIGO_CIDADE AND CEP.CEP = :CEP",
        {{"CEP", db::Value(cep)}});
    // This is a warning without Abort: the typed code stays in the row and the user can go on.
    if (v.AsInteger() == 0) ui::MessageDlg("CEP Inválido!!", ui::mtWarning, ui::mbOK);
  }
}

void TF_Entidade2_Cliente_Local_Entrega::DefineCidadeEntidade(const std::string& cidade, const std::string& uf) {
  // The flag tells an empty city that was handed over from no call at all; dbeCEPExit uses the
  // stored values only when it is set.
  temCidadeEntidade_ = true;
  cidadeEntidade_ = cidade;
  ufEntidade_ = uf;
}

void TF_Entidade2_Cliente_Local_Entrega::sbPesquisaCEPClick(ui::Component*) {
  if (!sbPesquisaCEP->Enabled()) return;
  db::DataSet* q = DS_LocalEntrega.GetDataSet();
  if (!q) return;
  if (UsaServico() && !Estrangeiro()) {
    if (!cep_) {
      FuncaoNaoDisponivel("Consulta de CEP");
      return;
    }
    const int r = cep_->Pesquisa();
    // This answer returns before the row is put into edit, so the record stays untouched. The
    // failures below come after Edit and leave the row open for typing.
    if (r == -2) return;
    if (!Editando()) q->Edit();
    if (r == -1) {
      ui::MessageDlg("CEP não encontrado!", ui::mtWarning, ui::mbOK);
      if (dbeCEP->CanFocus()) dbeCEP->SetFocus();
      return;
    }
    if (r != 0) {
      ui::MessageDlg("Falha na Comunicação!", ui::mtError, ui::mbOK);
      if (dbeCEP->CanFocus()) dbeCEP->SetFocus();
      return;
    }
    const TDadosCEP& d = cep_->Dados;
    // The service has already delivered the whole address, so the fields are filled here without
    // going through dbeCEPExit, which would ask the service a second time.
    q->FieldByName("CEP").SetAsString(d.CEP);
    q->FieldByName("ENDERECO").SetAsString(d.Endereco);
    q->FieldByName("BAIRRO").SetAsString(d.Bairro);
    q->FieldByName("CIDADE").SetAsString(d.Municipio);
    q->FieldByName("UF").SetAsString(d.UF);
    dbeEndereco->SetEnabled(d.Endereco.empty());
    dbeBairro->SetEnabled(d.Bairro.empty());
    if (dbeNumero->CanFocus()) dbeNumero->SetFocus();
    return;
  }
  if (dbeCEP->CanFocus()) dbeCEP->SetFocus();
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(GetApplication());
  const db::Value v = F_PesquisaGlobal2->Open(
      "SELECT /*PRG#4358*/ CEP.CEP \"CEP\", CEP.LOGRADOURO \"Logradouro\",  C.DESCRICAO \"Cidade\", C.UF \"Estado\""
      "  FROM TALVO_FIN.CEP CEP, TALVO_FIN.CIDADE C  WHERE CEP.CODIGO_CIDADE = C.ID_CIDADE",
      1, 3, 1, pgWordSearch);
  if (v.IsNull()) return;
  if (!Editando()) q->Edit();
  q->FieldByName("CEP").SetValue(v);
  // The local search returns the code alone. The exit rule then finds street, city and state just
  // as it does for a typed code.
  dbeCEPExit(dbeCEP);
}
