// The carrier form's page "Subcontratação" of "Frete Venda": whether and how
// the carrier is paid as a subcontractor (current account, freight letter,
// manual or automatic CIOT), the paying company, title species and
// commitment of its payables, and for the automatic CIOT its freight card
// and holder, looked up ("Consultar") or registered ("Incluir Cartão") at the
// card provider, each exchange logged in TALVO_MAT.INTEGRACAO_LOG.
#include <algorithm>
#include <cmath>
#include <QString>
#include <memory>
#include <tuple>

#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "registry/ClienteTela.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "registry/roles/U_ComunicacaoPamCard.h"
#include "registry/roles/U_Entidade2_Fornecedor.h"
#include "registry/roles/U_Entidade2_Transportadora.h"
#include "registry/roles/WS_PamCard.h"

using cliente_tela::Botao;
using cliente_tela::Coluna;
using cliente_tela::Edit;
using cliente_tela::EmBranco;
using cliente_tela::Item;
using cliente_tela::Rotulo;
using cliente_tela::Texto;

namespace {

// This is a comment inside the SQL text, so it changes no result. It must stay closed, because the
// lookups paste it straight after SELECT.
const char* const kPRG = "/*PRG # 4372*/";

db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }

// Dereferences the detail form's global pointer, so that form must exist. ValidaTipoSubcontratacao
// and PageControl2Changing, which may run without it, test the pointer before they call this.
db::Query& Entidade() { return F_Entidade2_Detalhe->qryEntidade; }

// Indexed by the radio group's ItemIndex, so the order must match rdgTipoSubcontrato->Values:
// index 1 is "CF" in both. ValidaTipoSubcontratacao writes the field from here when it moves the
// choice.
const char* const kTipos[] = {"CC", "CF", "CI", "CA"};

// Passing true for livre opens the field and false locks it. The button is switched along with the
// edit because the lookup clicks test Enabled() first, so a locked field can't be filled through
// its search either.
void Trava(ui::DBEdit* e, ui::SpeedButton* b, bool livre) {
  e->SetReadOnly(!livre);
  e->SetTabStop(livre);
  e->SetColor(livre ? QColor(Qt::white) : ui::ReadOnlyColor());
  b->SetEnabled(livre);
}

// Keeps the ASCII digits and drops the rest: "12.345/67" gives "1234567", and a text without
// digits gives an empty string.
std::string Digitos(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c >= '0' && c <= '9') r += c;
  return r;
}

// Works on its own copy, so the caller's string stays as it was. Every occurrence of the character
// goes, not just the first.
std::string Sem(std::string s, char c) {
  s.erase(std::remove(s.begin(), s.end(), c), s.end());
  return s;
}

// Characters of a text (UTF-8) from a 1-based position, at most n.
std::string Trecho(const std::string& s, int de, int n) {
  // The detour through QString makes positions count characters rather than UTF-8 bytes, so an
  // accented letter doesn't shift the cut. From "25/12/2020", position 4 and length 7 give
  // "12/2020"; a start past the end gives an empty text.
  return QString::fromStdString(s).mid(de - 1, n).toStdString();
}

// "(67)3321-4455": the area code after "0", the number from the fifth character without "-".
std::string Ddd(const std::string& fone) { return fone.empty() ? "" : "0" + Trecho(fone, 2, 2); }
// The dash goes first and the cut comes after: "(67)3321-4455" becomes "(67)33214455" and then
// "33214455", while Ddd gives "067". Both count on an area code of two digits in parentheses at
// the start.
std::string NumeroFone(const std::string& fone) { return Trecho(Sem(fone, '-'), 5, 13); }

// "00123" gives "123". A text of zeros alone gives "0", and so does an empty one, which is why
// GravaLog tests for an empty key before calling.
std::string SemZerosAEsquerda(const std::string& d) {
  const auto i = d.find_first_not_of('0');
  return i == std::string::npos ? "0" : d.substr(i);
}

// A null column becomes an empty string, so the card request can test and join columns without a
// null check at each one.
std::string ComoTexto(const db::Value& v) { return v.IsNull() ? std::string() : v.AsString(); }

// A null date gives an empty text instead of a formatted one; the card request sends that empty
// text as the value.
std::string DataTexto(const db::Value& v) {
  if (v.IsNull()) return {};
  return db::FormatDateTime("dd/mm/yyyy", v.AsFloat());
}

}  // namespace

// --- layout ------------------------------------------------------------------------------------

void TF_Entidade2_Transportadora::CriaSubcontratacao() {
  // Builds the page's controls, binds them to the carrier row through DsqryTransportadora and
  // attaches the handlers at the end. The rows' positions are in pixels relative to the parent
  // they are created on.
  QWidget* p = tsSubcontratacao;
  cbxSubcontratado = new ui::DBCheckBox(this, "cbxSubcontratado", p);
  cbxSubcontratado->SetCaption("Subcontratado");
  cbxSubcontratado->SetBounds(8, 8, 160, 18);
  cbxSubcontratado->SetField(ui::BindField(&DsqryTransportadora, "SUBCONTRATADO"));
  rdgTipoSubcontrato = new ui::DBRadioGroup(this, "rdgTipoSubcontrato", p);
  rdgTipoSubcontrato->SetCaption("Tipo Subcontratação");
  rdgTipoSubcontrato->SetItems({"Conta Corrente", "Carta Frete", "CIOT Manual", "CIOT Automático"});
  // Stored values, parallel to the captions above. The handlers decide by position, not by value:
  // 0 is the current account, 1 the freight letter, 2 the manual CIOT and 3 the automatic one.
  // Reordering the items means changing those tests and kTipos too.
  rdgTipoSubcontrato->Values = {"CC", "CF", "CI", "CA"};
  rdgTipoSubcontrato->SetColumns(4);
  rdgTipoSubcontrato->SetBounds(8, 30, 560, 54);
  rdgTipoSubcontrato->SetField(ui::BindField(&DsqryTransportadora, "TIPO_SUBCONTRATACAO"));
  auto linha = [&](const char* rot, const char* nomeEdit, const char* campo, const char* nomeBotao, const char* nomeTexto,
                   const char* campoTexto, int y, ui::DBEdit*& e, ui::SpeedButton*& b, ui::DBText*& t) {
    // The label sits at y and the edit, button and description 16 pixels lower. The last three
    // parameters are references to pointers, so each call fills the form's own members, which the
    // handlers use later.
    Rotulo(this, p, std::string("lb") + nomeEdit, rot, 8, y, 200);
    e = Edit(this, p, nomeEdit, &DsqryTransportadora, campo, 8, y + 16, 70);
    b = Botao(this, p, nomeBotao, "...", 80, y + 16);
    t = Texto(this, p, nomeTexto, &DsqryTransportadora, campoTexto, 106, y + 16, 360);
  };
  // The three rows start at 84, 128 and 172, a step of 44, which leaves the card box free to begin
  // at 218.
  linha("Empresa Local", "dbeEmpresaLocalPag", "EMPRESA_LOCAL_PAGAR", "btnPesquisaEmpresaLocalPag", "lbEmpresaLocalPag",
        "DESCRICAO_LOCAL_PAGAR", 84, dbeEmpresaLocalPag, btnPesquisaEmpresaLocalPag, lbEmpresaLocalPag);
  linha("Espécie Título", "dbeEspecieTituloPag", "CODIGO_ESPECIE", "btnPesquisaEspecieTituloPag", "lbEspecieTituloPag",
        "DESCRICAO_ESPECIE_TITULO", 128, dbeEspecieTituloPag, btnPesquisaEspecieTituloPag, lbEspecieTituloPag);
  linha("Conta Contábil", "dbeContaContabilPag", "CODIGO_EMPENHO_PAGAR", "btnPesquisaContaContabilPag",
        "lbContaContabilPag", "DESCRICAO_EMPENHO", 172, dbeContaContabilPag, btnPesquisaContaContabilPag,
        lbContaContabilPag);
  dbeEspecieTituloPag->SetCharCase(ui::CharCase::Upper);

  gbCartao = new ui::GroupBox(this, "gbCartao", p);
  gbCartao->SetCaption("Cartão");
  gbCartao->SetBounds(8, 218, 860, 200);
  PageControl2 = new ui::PageControl(this, "PageControl2", gbCartao);
  PageControl2->SetBounds(8, 18, 700, 176);
  tsDadosCartao = new ui::TabSheet(this, "tsDadosCartao", PageControl2);
  tsDadosCartao->SetCaption("Dados do Cartão");
  tsPortador = new ui::TabSheet(this, "tsPortador", PageControl2);
  tsPortador->SetCaption("Portador");
  auto lista = [&](QWidget* pai, const char* nome, const char* rot, int x, int y, int w, const char* sql) {
    Rotulo(this, pai, std::string("lb") + nome, rot, x, y, w);
    auto* c = new ui::DBLookupComboBox(this, nome, pai);
    c->SetBounds(x, y + 16, w, 21);
    // The list opens with a blank entry under key "0". This is the entry cbxSubcontratadoClick
    // selects to show that no value is set.
    std::vector<ui::DBLookupComboBox::Entry> itens{{"0", ""}};
    try {
      // The list is read once, while the page is built. The query must give the key first and the
      // description second.
      auto q = Sessao().Prepare(sql);
      while (q.Step()) itens.push_back({q.Column(0).AsString(), q.Column(1).AsString()});
    } catch (const std::exception&) {
      // no session yet (a picture without a database): the box stays empty
    }
    // Reached after a failed query as well, so the box still gets its blank entry. The vector is
    // moved out and must not be used after this.
    c->SetList(std::move(itens));
    // These boxes are not bound to a field here, unlike the edits. MostraListasCartao puts the
    // row's values into them.
    c->OnEnter = [this](ui::Component*) { Edita(); };  // dropping a box down edits the row
    return c;
  };
  QWidget* d = tsDadosCartao;
  Rotulo(this, d, "lbBanco", "Banco", 8, 4);
  dbeBanco = Edit(this, d, "dbeBanco", &DsqryTransportadora, "CODIGO_BANCO", 8, 20, 60);
  btnPesquisaBanco = Botao(this, d, "btnPesquisaBanco", "...", 70, 20);
  lbBanco = Texto(this, d, "lbBancoDescricao", &DsqryTransportadora, "DESCRICAO_BANCO", 96, 20, 240);
  Rotulo(this, d, "lbNumeroCartao", "Número", 8, 46);
  dbeNumeroCartao = Edit(this, d, "dbeNumeroCartao", &DsqryTransportadora, "NUMERO_CARTAO", 8, 62, 180);
  for (ui::DBEdit* e : {dbeBanco, dbeNumeroCartao}) e->SetCharCase(ui::CharCase::Upper);
  DBLookupComboBox1 = lista(d, "DBLookupComboBox1", "Tipo", 196, 46, 160,
                            "SELECT CODIGO, DESCRICAO FROM TALVO_FIS.V_TIPO_CARTAO ORDER BY CODIGO");
  Rotulo(this, d, "lbNumeroControle", "Número Controle", 364, 46, 140);
  dbeNumeroControle = Edit(this, d, "dbeNumeroControle", &DsqryTransportadora, "NUMERO_CONTROLE", 364, 62, 140);
  dbeNumeroControle->SetCharCase(ui::CharCase::Upper);
  Rotulo(this, d, "lbStatus", "Status", 8, 88);
  dbeStatus = Edit(this, d, "dbeStatus", &DsqryTransportadora, "STATUS", 8, 104, 496);
  // The user can't type here: the text comes from the card inquiry in SpeedButton2Click, which
  // writes the status with the time of the inquiry.
  dbeStatus->SetReadOnly(true);
  dbeStatus->SetColor(ui::ReadOnlyColor());
  dbeStatus->SetTabStop(false);
  QWidget* h = tsPortador;
  Rotulo(this, h, "lbPortadorNome", "Portador Nome", 8, 4, 200);
  dbePortadorNome = Edit(this, h, "dbePortadorNome", &DsqryTransportadora, "PORTADOR_NOME", 8, 20, 300);
  Rotulo(this, h, "lbPortadorRG", "RG", 316, 4);
  dbePortadorRG = Edit(this, h, "dbePortadorRG", &DsqryTransportadora, "PORTADOR_RG", 316, 20, 120);
  Rotulo(this, h, "lbPortadorCPF", "CPF", 444, 4);
  dbePortadorCPF = Edit(this, h, "dbePortadorCPF", &DsqryTransportadora, "PORTADOR_CPF", 444, 20, 130);
  for (ui::DBEdit* e : {dbePortadorNome, dbePortadorRG}) e->SetCharCase(ui::CharCase::Upper);
  Rotulo(this, h, "lbPortadorNascimento", "Data Nacimento", 8, 46);
  dtpPortadorNascimento = new ui::DBDateEdit(this, "dtpPortadorNascimento", h);
  dtpPortadorNascimento->SetBounds(8, 62, 120, 21);
  dtpPortadorNascimento->SetField(ui::BindField(&DsqryTransportadora, "PORTADOR_DATA_NASCIMENTO"));
  DBLookupComboBox2 = lista(h, "DBLookupComboBox2", "Operadora Celular", 136, 46, 150,
                            "SELECT ID, DESCRICAO FROM TALVO_VEN.V_OPERADORA_CELULAR ORDER BY ID");
  DBLookupComboBox3 = lista(h, "DBLookupComboBox3", "Tipo Propriedade", 294, 46, 150,
                            "SELECT ID, DESCRICAO FROM TALVO_FIS.V_TIPO_PROPRIEDADE ORDER BY ID");
  Rotulo(this, h, "lbResideDesde", "Reside desde", 452, 46);
  dtpResideDesde = new ui::DBDateEdit(this, "dtpResideDesde", h);
  dtpResideDesde->SetBounds(452, 62, 120, 21);
  dtpResideDesde->SetField(ui::BindField(&DsqryTransportadora, "RESIDE_DESDE"));
  SpeedButton2 = Botao(this, gbCartao, "SpeedButton2", "Consultar", 716, 40, 130);
  SpeedButton3 = Botao(this, gbCartao, "SpeedButton3", "Incluir Cartão", 716, 70, 130);

  // The handlers are attached after all the controls exist, since they reach across the page:
  // rdgTipoSubcontratoClick, for one, shows or hides gbCartao, which is built after the radio
  // group.
  cbxSubcontratado->OnClick = ui::Handler(this, &TF_Entidade2_Transportadora::cbxSubcontratadoClick);
  rdgTipoSubcontrato->OnClick = ui::Handler(this, &TF_Entidade2_Transportadora::rdgTipoSubcontratoClick);
  btnPesquisaEmpresaLocalPag->OnClick = ui::Handler(this, &TF_Entidade2_Transportadora::btnPesquisaEmpresaLocalPagClick);
  dbeEmpresaLocalPag->OnExit = ui::Handler(this, &TF_Entidade2_Transportadora::dbeEmpresaLocalPagExit);
  btnPesquisaEspecieTituloPag->OnClick = ui::Handler(this, &TF_Entidade2_Transportadora::btnPesquisaEspecieTituloPagClick);
  dbeEspecieTituloPag->OnExit = ui::Handler(this, &TF_Entidade2_Transportadora::dbeEspecieTituloPagExit);
  btnPesquisaContaContabilPag->OnClick = ui::Handler(this, &TF_Entidade2_Transportadora::btnPesquisaContaContabilPagClick);
  dbeContaContabilPag->OnExit = ui::Handler(this, &TF_Entidade2_Transportadora::dbeContaContabilPagExit);
  btnPesquisaBanco->OnClick = ui::Handler(this, &TF_Entidade2_Transportadora::btnPesquisaBancoClick);
  dbeBanco->OnExit = ui::Handler(this, &TF_Entidade2_Transportadora::dbeBancoExit);
  PageControl2->OnChange = ui::Handler(this, &TF_Entidade2_Transportadora::PageControl2Changing);
  // Going to another freight page decides again whether the card box shows, by the same rule as
  // rdgTipoSubcontratoClick: index 3, the automatic CIOT.
  PageControlFrete->OnChange = [this](ui::Component*) {
    gbCartao->SetVisible(rdgTipoSubcontrato->ItemIndex() == 3);
  };
  SpeedButton2->OnClick = ui::Handler(this, &TF_Entidade2_Transportadora::SpeedButton2Click);
  SpeedButton3->OnClick = ui::Handler(this, &TF_Entidade2_Transportadora::SpeedButton3Click);
}

// Copies the row's three keys into the unbound boxes, so it has to run whenever another row is to
// be shown. With an empty query no field is read and the boxes get an empty key.
void TF_Entidade2_Transportadora::MostraListasCartao() {
  const bool vazio = qryTransportadora.IsEmpty();
  registro::MostraChave(DBLookupComboBox1, vazio ? "" : F("TIPO_CARTAO").AsString());
  registro::MostraChave(DBLookupComboBox2, vazio ? "" : F("OPERADORA_CELULAR").AsString());
  registro::MostraChave(DBLookupComboBox3, vazio ? "" : F("TIPO_PROPRIEDADE").AsString());
}

// A condition for a query that names TALVO_GER.EMPENHO as E. It asks for an active commitment of
// financial type 1, in a group of type R or I, whose code equals an account without child
// accounts. The search and the check on leaving the field share it, so a code picked in the search
// also passes the check.
std::string TF_Entidade2_Transportadora::CondicaoEmpenho() {
  return "EXISTS (SELECT 1 FROM TALVO_FIS.CONTA_CONTABIL CC JOIN TALVO_GER.GRUPO_EMPENHO GE"
         " ON GE.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO WHERE CC.CONTA = " +
         std::string("CAST(E.CODIGO_EMPENHO AS VARCHAR2(30))") +
         " AND GE.TIPO IN ('R', 'I') AND TALVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0)"
         " AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1";
}

// --- subcontracting ---------------------------------------------------------------------------------

void TF_Entidade2_Transportadora::cbxSubcontratadoClick(ui::Component*) {
  // Takes the check box's state into the row and then lets rdgTipoSubcontratoClick bring the
  // payable fields and the card box into line. Outside edit mode no field is written here; only
  // the controls change.
  const bool ligado = cbxSubcontratado->Checked();
  rdgTipoSubcontrato->SetEnabled(ligado);
  // The field is written only when it differs from the box, so a click event that brings no change
  // leaves the row untouched.
  if (Editando() && F("SUBCONTRATADO").AsInteger() != (ligado ? 1 : 0)) F("SUBCONTRATADO").SetAsInteger(ligado ? 1 : 0);
  if (ligado) {
    // A blank type gets a default when the configuration asks for the check: "CF" for a company
    // (J) and "CC" for anyone else. Both are choices ValidaTipoSubcontratacao accepts for persons
    // of type J and F. A type already there is kept.
    if (Editando() && EmBranco(F("TIPO_SUBCONTRATACAO").AsString()) && config("CTE_VALIDA_CAD_SUBCONTRATADO").AsInteger() == 1)
      F("TIPO_SUBCONTRATACAO").SetAsString(Entidade().FieldByName("TIPO_ENTIDADE").AsString() == "J" ? "CF" : "CC");
  } else if (Editando()) {
    // Unchecking drops the payable data, the card, its holder and the type together, so the row
    // keeps nothing from a subcontract it no longer has.
    for (const char* c : {"EMPRESA_LOCAL_PAGAR", "CODIGO_ESPECIE", "ESPECIE_TITULO_PAGAR", "CODIGO_EMPENHO_PAGAR",
                          "DESCRICAO_LOCAL_PAGAR", "DESCRICAO_ESPECIE_TITULO", "DESCRICAO_EMPENHO", "CODIGO_BANCO",
                          "NUMERO_CARTAO", "NUMERO_CONTROLE", "STATUS", "PORTADOR_CPF", "PORTADOR_RG", "PORTADOR_NOME",
                          "PORTADOR_DATA_NASCIMENTO", "RESIDE_DESDE", "TIPO_CARTAO", "OPERADORA_CELULAR",
                          "TIPO_PROPRIEDADE", "TIPO_SUBCONTRATACAO"})
      F(c).Clear();
    // The three boxes are unbound, so clearing their fields doesn't change what they show; they
    // are set back to the blank entry by hand.
    for (ui::DBLookupComboBox* b : {DBLookupComboBox1, DBLookupComboBox2, DBLookupComboBox3}) registro::MostraChave(b, "0");
  }
  // Runs for both states. When the box is unchecked, ValidaTipoSubcontratacao accepts at once, so
  // no message about the type appears.
  rdgTipoSubcontratoClick(rdgTipoSubcontrato);
}

void TF_Entidade2_Transportadora::rdgTipoSubcontratoClick(ui::Component*) {
  // Applies a chosen type in order: check it against the kind of person, lock or open the payable
  // fields, fill or clear them, then show or hide the card box.
  const int indice = rdgTipoSubcontrato->ItemIndex();
  // On a refusal the choice has already been moved to a permitted one and the user told, so the
  // refused index must not go on to set the fields.
  if (!ValidaTipoSubcontratacao(indice)) return;
  // With the current account, index 0, there is no title to pay, so the company, species and
  // commitment are locked; the other types open them.
  const bool pago = indice != 0;
  Trava(dbeEmpresaLocalPag, btnPesquisaEmpresaLocalPag, pago);
  Trava(dbeEspecieTituloPag, btnPesquisaEspecieTituloPag, pago);
  Trava(dbeContaContabilPag, btnPesquisaContaContabilPag, pago);
  if (pago) {
    PreencheDadosPagamento();
  } else if (Editando()) {
    // The locked fields are emptied with their descriptions, otherwise the user would be left with
    // values that can't be changed. Outside edit mode the row stays as stored.
    for (const char* c : {"EMPRESA_LOCAL_PAGAR", "CODIGO_ESPECIE", "ESPECIE_TITULO_PAGAR", "CODIGO_EMPENHO_PAGAR",
                          "DESCRICAO_LOCAL_PAGAR", "DESCRICAO_ESPECIE_TITULO", "DESCRICAO_EMPENHO"})
      F(c).Clear();
  }
  gbCartao->SetVisible(indice == 3);
}

bool TF_Entidade2_Transportadora::ValidaTipoSubcontratacao(int indice) {
  // The rule holds for a checked box and a configuration value of 1. In other cases each type is
  // accepted and nothing is proposed.
  if (!cbxSubcontratado->Checked() || config("CTE_VALIDA_CAD_SUBCONTRATADO").AsInteger() != 1) return true;
  // Without the detail form the kind of person is an empty text, which matches neither J nor F
  // below, so the choice is accepted.
  const std::string pessoa = F_Entidade2_Detalhe ? Entidade().FieldByName("TIPO_ENTIDADE").AsString() : "";
  auto propoeEmpenho = [this](const char* coluna) {
    // A commitment already typed is never replaced: only a blank code or zero gives way to the
    // configured one. The blank test comes first, so the number is read only when there is a text.
    if (!Editando() || !(EmBranco(F("CODIGO_EMPENHO_PAGAR").AsString()) || F("CODIGO_EMPENHO_PAGAR").AsFloat() == 0)) return;
    F("CODIGO_EMPENHO_PAGAR").SetValue(config(coluna));
    // The exit handler is called directly to fetch the description. An EAbort from it ends here,
    // so a configured code that fails its check doesn't undo the accepted type.
    try {
      dbeContaContabilPagExit(dbeContaContabilPag);
    } catch (const ui::EAbort&) {
    }
  };
  // Moves the choice to a permitted type in the field, when editing, and in the radio group, then
  // tells the user why. It returns false so that a branch can refuse with a single return.
  auto move = [this](int para, const char* texto) {
    if (Editando()) F("TIPO_SUBCONTRATACAO").SetAsString(kTipos[para]);
    rdgTipoSubcontrato->SetItemIndex(para);
    ui::MessageDlg(texto, ui::mtInformation, ui::mbOK);
    return false;
  };
  // A company may only have the freight letter, index 1. With index 0, for example, the field
  // becomes "CF", the radio group goes to 1 and the caller stops.
  if (pessoa == "J") {
    if (indice == 1) {
      propoeEmpenho("CTE_CODIGO_EMPENHO_CF");
      return true;
    }
    return move(1, "Para Transportadora do tipo Juridica só é permitido selecionar o Tipo Subcontratação - Carta Frete.");
  }
  // A natural person may have the current account, index 0, or the manual CIOT, index 2, and only
  // the latter needs a commitment proposed.
  if (pessoa == "F") {
    if (indice == 0) return true;
    if (indice == 2) {
      propoeEmpenho("CTE_CODIGO_EMPENHO_CIOT");
      return true;
    }
    // OldValue is the type the row had before this edit, not the one just clicked. If it was "CI",
    // a click on the freight letter goes back to index 2; otherwise it falls to 0, the current
    // account.
    const bool manual = qryTransportadora.Active() && F("TIPO_SUBCONTRATACAO").OldValue().AsString() == "CI";
    return move(manual ? 2 : 0,
                "Para Transportadora do tipo Fisica só é permitido selecionar os Tipos Subcontratação - Conta Corrente e "
                "CIOT Manual.");
  }
  // Other kinds of person have no restriction.
  return true;
}

void TF_Entidade2_Transportadora::PreencheDadosPagamento() {
  // Only the freight letter and the manual CIOT have configured payment data. For the automatic
  // CIOT, index 3, the fields are open but nothing is proposed.
  const int indice = rdgTipoSubcontrato->ItemIndex();
  if ((indice != 1 && indice != 2) || !Editando()) return;
  const db::Value empresa = config(indice == 1 ? "CTE_EMPRESA_TITULO_CF" : "CTE_EMPRESA_TITULO_CIOT");
  const db::Value especie = config(indice == 1 ? "CTE_ESPECIE_TITULO_CF" : "CTE_ESPECIE_TITULO_CIOT");
  // Company and species are proposed as a pair: both must be configured and both fields blank. One
  // value already typed is enough to leave the two alone.
  if (empresa.IsNull() || especie.IsNull() || !EmBranco(F("EMPRESA_LOCAL_PAGAR").AsString()) ||
      !EmBranco(F("CODIGO_ESPECIE").AsString()))
    return;
  F("EMPRESA_LOCAL_PAGAR").SetValue(empresa);
  // The configuration holds the species' sequential number while the row stores its code, so the
  // number is translated before it goes into the field.
  F("CODIGO_ESPECIE").SetValue(BuscaCampo("TALVO_FIN.ESPECIE_TITULO", "CODIGO_ESPECIE", "SEQUENCIAL_ESPECIE_TITULO",
                                          especie.AsString()));
  // Calling the exit handlers fills the descriptions as if the user had left each field. An EAbort
  // ends the proposal quietly without reaching the code that called this method.
  try {
    dbeEmpresaLocalPagExit(dbeEmpresaLocalPag);
    dbeEspecieTituloPagExit(dbeEspecieTituloPag);
  } catch (const ui::EAbort&) {
  }
}

// --- payable lookups ------------------------------------------------------------------------------------

namespace {
// Shared by the three payable searches. A null result means that nothing was chosen, and the
// callers then leave the row as it is.
db::Value Pesquisa5(ui::Component& dono, const std::string& sql) {
  return PesquisaGlobal5(dono.GetApplication()).Open(sql, 1, 2, 3, pgWordSearch, "");
}
}  // namespace

void TF_Entidade2_Transportadora::btnPesquisaEmpresaLocalPagClick(ui::Component*) {
  // Trava disables this button for the current account. The test here also stops a call that
  // doesn't come from a mouse click.
  if (!btnPesquisaEmpresaLocalPag->Enabled()) return;
  Foca(dbeEmpresaLocalPag);
  const db::Value v = Pesquisa5(*this, std::string("SELECT ") + kPRG +
                                           " CODIGO_EMPRESA \"Código\", RAZAO_SOCIAL \"Descrição\" FROM TALVO_FIS.EMPRESA"
                                           " ORDER BY RAZAO_SOCIAL");
  if (v.IsNull()) return;
  // The row goes into edit only after a choice, so closing the search without one doesn't leave a
  // change pending. The exit handler is then called for the description, as writing the field from
  // code doesn't leave the edit.
  Edita();
  F("EMPRESA_LOCAL_PAGAR").SetValue(v);
  dbeEmpresaLocalPagExit(dbeEmpresaLocalPag);
}

void TF_Entidade2_Transportadora::dbeEmpresaLocalPagExit(ui::Component*) {
  if (!qryTransportadora.Active()) return;
  // Both outcomes below write a description, so the row has to be in edit before the blank test.
  Edita();
  if (EmBranco(F("EMPRESA_LOCAL_PAGAR").AsString())) return F("DESCRICAO_LOCAL_PAGAR").Clear();
  const db::Value v =
      BuscaCampo("TALVO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", Apara(F("EMPRESA_LOCAL_PAGAR").AsString()));
  // The result is written before it is tested. An unknown code thus clears the previous company's
  // name instead of leaving it beside the new code.
  F("DESCRICAO_LOCAL_PAGAR").SetValue(v);
  if (v.IsNull()) Recusa("ATENÇÃO! Empresa Local não localizada, por favor verifique!", ui::mtWarning, dbeEmpresaLocalPag);
}

void TF_Entidade2_Transportadora::btnPesquisaEspecieTituloPagClick(ui::Component*) {
  if (!btnPesquisaEspecieTituloPag->Enabled()) return;
  Foca(dbeEspecieTituloPag);
  const db::Value v = Pesquisa5(*this, std::string("SELECT ") + kPRG +
                                           " CODIGO_ESPECIE \"Código\", DESCRICAO \"Descrição\" FROM TALVO_FIN.ESPECIE_TITULO"
                                           " ORDER BY DESCRICAO");
  if (v.IsNull()) return;
  Edita();
  F("CODIGO_ESPECIE").SetValue(v);
  dbeEspecieTituloPagExit(dbeEspecieTituloPag);
}

// Follows the same course as the company's exit: a blank code clears the description silently,
// while an unknown one clears it and is then refused with a warning on this edit.
void TF_Entidade2_Transportadora::dbeEspecieTituloPagExit(ui::Component*) {
  if (!qryTransportadora.Active()) return;
  Edita();
  if (EmBranco(F("CODIGO_ESPECIE").AsString())) return F("DESCRICAO_ESPECIE_TITULO").Clear();
  const db::Value v =
      BuscaCampo("TALVO_FIN.ESPECIE_TITULO", "DESCRICAO", "CODIGO_ESPECIE", Apara(F("CODIGO_ESPECIE").AsString()));
  F("DESCRICAO_ESPECIE_TITULO").SetValue(v);
  if (v.IsNull())
    Recusa("ATENÇÃO! Espécie do Título não localizada, por favor verifique!", ui::mtWarning, dbeEspecieTituloPag);
}

void TF_Entidade2_Transportadora::btnPesquisaContaContabilPagClick(ui::Component*) {
  if (!btnPesquisaContaContabilPag->Enabled()) return;
  Foca(dbeContaContabilPag);
  // The list is limited by CondicaoEmpenho, which is why the table must carry the alias E here.
  const db::Value v = Pesquisa5(*this, std::string("SELECT ") + kPRG +
                                           " E.CODIGO_EMPENHO \"Código\", E.DESCRICAO \"Descrição\" FROM TALVO_GER.EMPENHO E"
                                           " WHERE " + CondicaoEmpenho() + " ORDER BY E.CODIGO_EMPENHO");
  if (v.IsNull()) return;
  Edita();
  F("CODIGO_EMPENHO_PAGAR").SetValue(v);
  dbeContaContabilPagExit(dbeContaContabilPag);
}

void TF_Entidade2_Transportadora::dbeContaContabilPagExit(ui::Component*) {
  if (!qryTransportadora.Active()) return;
  Edita();
  if (EmBranco(F("CODIGO_EMPENHO_PAGAR").AsString())) return F("DESCRICAO_EMPENHO").Clear();
  // MAX makes the query return one row even when nothing matches, so both an unknown code and one
  // that fails CondicaoEmpenho arrive as a null description.
  const db::Value v = Sessao().QueryValue(std::string("SELECT ") + kPRG +
                                              " MAX(E.DESCRICAO) FROM TALVO_GER.EMPENHO E WHERE E.CODIGO_EMPENHO = :C AND " +
                                              CondicaoEmpenho(),
                                          {{"C", F("CODIGO_EMPENHO_PAGAR").Value()}});
  F("DESCRICAO_EMPENHO").SetValue(v);
  if (v.IsNull()) Recusa("ATENÇÃO! Conta Contábil não localizada, por favor verifique!", ui::mtWarning, dbeContaContabilPag);
}

void TF_Entidade2_Transportadora::btnPesquisaBancoClick(ui::Component*) {
  if (!btnPesquisaBanco->Enabled()) return;
  Foca(dbeBanco);
  // The typed word goes in through :wordsearch, and both sides are put in upper case so that the
  // search ignores the case of the letters.
  const db::Value v = registro::PesquisaPalavra(*this, std::string("SELECT ") + kPRG +
                                                           " NOME \"Nome\", CODIGO_BANCO \"Código\" FROM TALVO_FIN.BANCO"
                                                           " WHERE UPPER(NOME) LIKE UPPER(:wordsearch) ORDER BY NOME",
                                                2);
  if (v.IsNull()) return;
  Edita();
  F("CODIGO_BANCO").SetAsInteger(v.AsInteger());
  dbeBancoExit(dbeBanco);
}

void TF_Entidade2_Transportadora::dbeBancoExit(ui::Component*) {
  // Milder than the payable fields' exits: it doesn't put the row into edit, and an unknown bank
  // gets an empty description with no warning.
  if (!Editando() || EmBranco(F("CODIGO_BANCO").AsString())) return;
  F("DESCRICAO_BANCO").SetValue(BuscaCampo("TALVO_FIN.BANCO", "NOME", "CODIGO_BANCO", Apara(F("CODIGO_BANCO").AsString())));
}

void TF_Entidade2_Transportadora::PageControl2Changing(ui::Component*) {
  // The holder's fields start disabled on each page change and are opened again below in a single
  // case: a company's row being edited.
  for (ui::DBEdit* e : {dbePortadorCPF, dbePortadorRG, dbePortadorNome}) e->SetEnabled(false);
  if (!Editando() || !F_Entidade2_Detalhe) return;
  db::Query& e = Entidade();
  if (e.FieldByName("TIPO_ENTIDADE").AsString() != "J") {
    // A person holds its own card.
    F("PORTADOR_CPF").SetValue(e.FieldByName("CPF_CNPJ").Value());
    F("PORTADOR_RG").SetValue(e.FieldByName("NUMERO_RG").Value());
    F("PORTADOR_NOME").SetValue(e.FieldByName("NOME").Value());
  } else {
    // A company's card is held by some person, whose data the entity doesn't have, so it has to be
    // typed.
    for (ui::DBEdit* c : {dbePortadorCPF, dbePortadorRG, dbePortadorNome}) c->SetEnabled(true);
  }
}

// --- the freight card --------------------------------------------------------------------------------

namespace {

// The card integration's resource, or a message and none.
db::Value RecursoCartao() {
  // MAX yields a null instead of no row when the API isn't registered, and the highest ID when
  // there are several. UPPER makes the stored name's case irrelevant.
  const db::Value api = Sessao().QueryValue(
      "SELECT MAX(ID_INTEGRACAO_API) FROM TALVO_MAT.INTEGRACAO_API WHERE UPPER(NOME) = 'PAMCARD'");
  if (api.IsNull()) {
    ui::MessageDlg("ATENÇÃO! Não foi encontrado nenhum cadastro de API referente a PamCard para executar a consulta.",
                   ui::mtWarning, ui::mbOK);
    return {};
  }
  // Both the inquiry and the registration of a card call this function, so both are logged under
  // the FINDCARD resource. A null tells them to stop before anything is sent.
  const db::Value recurso = Sessao().QueryValue(
      "SELECT MAX(ID_INTEGRACAO_RECURSO) FROM TALVO_MAT.INTEGRACAO_RECURSO WHERE ID_INTEGRACAO_API = :A"
      " AND UPPER(NOME_RECURSO) = 'FINDCARD'",
      {{"A", api}});
  if (recurso.IsNull())
    ui::MessageDlg("ATENÇÃO! Não foi encontrado nenhum cadastro do recurso referente a consulta de cartão da PamCard.",
                   ui::mtWarning, ui::mbOK);
  return recurso;
}

// The pairs as the log keeps them: key, " = ", value and a carriage return each.
std::string Envio(const ARFields& pares) {
  std::string s;
  for (const RFields& p : pares) s += TTComunicacaoPamCard::fieldsTitle(p.field) + " = " + p.value + "\r";
  return s;
}

// Writes one row for an exchange that has already taken place, with what was sent and what came
// back. The caller chooses the time and the situation text, as the two operations record them
// differently.
void GravaLog(const db::Value& recurso, double quando, TContext contexto, const std::string& cnpj,
              const std::string& situacao, const TReturnPamCard& r, const ARFields& pares) {
  // The key is the company's CNPJ as a number (its digits; none when it has none).
  const std::string chave = Digitos(cnpj);
  // The key loses its punctuation and leading zeros: "01.2" would be stored as "12", and a text
  // without digits as null. RESOLVE_INTEGRACAO gets 1 when the result code isn't zero.
  Sessao().ExecuteWith(
      "INSERT INTO TALVO_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO, TIMESTAMP_LOG, IDENTIFICADOR, CHAVE,"
      " SITUACAO, JSON_RETORNO, MENSAGEM_RETORNO, RESOLVE_INTEGRACAO, JSON_ENVIO) VALUES (TALVO_MAT.SQ_INTEGRACAO_LOG.NEXTVAL,"
      " :R, :T, :I, :C, :S, :J, :M, :X, :E)",
      {{"R", recurso},
       {"T", db::Value(quando), true},
       {"I", db::Value(TTComunicacaoPamCard::contextTitle(contexto))},
       {"C", chave.empty() ? db::Value() : db::Value(SemZerosAEsquerda(chave))},
       {"S", db::Value(situacao)},
       {"J", db::Value(r.toString())},
       {"M", db::Value(r.Valor(1))},
       {"X", db::Value(r.codigoResultado() != 0 ? 1 : 0)},
       {"E", db::Value(Envio(pares))}});
}

// The configured service, or a message and false.
bool ServicoCartaoConfigurado() {
  if (WS_PamCard::Configurado()) return true;
  // The text comes from the service's own exception, so the warning here and the error raised
  // there read the same.
  ui::MessageDlg(WS_PamCard::ServicoNaoConfigurado().what(), ui::mtWarning, ui::mbOK);
  return false;
}

}  // namespace

void TF_Entidade2_Transportadora::SpeedButton2Click(ui::Component*) {
  if (!SpeedButton2->Enabled()) return;
  // Nothing is sent without a card number, and this is checked before the integration's records
  // are looked up.
  if (EmBranco(F("NUMERO_CARTAO").AsString())) {
    ui::MessageDlg("Não existe cartão cadastrado. Verifique.", ui::mtWarning, ui::mbOK);
    return;
  }
  const db::Value recurso = RecursoCartao();
  // The resource comes first because the log row needs it. When it is null the service isn't
  // tested, so the user sees one warning and not two.
  if (recurso.IsNull() || !ServicoCartaoConfigurado()) return;
  const ARFields pares = {{fContratanteDocNum, CNPJ_Empresa}, {fCartaoNum, F("NUMERO_CARTAO").AsString()}};
  std::unique_ptr<TReturnPamCard> r = TTComunicacaoPamCard().getPamCard(cFinCard, pares);
  // The seventh entry is the card's status; a shorter reply has none.
  const bool temStatus = r->return_().size() >= 7;
  // The log is written before the message and before the early return, so a reply without a status
  // is recorded too. The time is cut to the day: 45000.75 becomes 45000, which is midnight.
  GravaLog(recurso, std::floor(db::NowLocal()), cFinCard, CNPJ_Empresa, r->Valor(6), *r, pares);
  ui::MessageDlg(r->Valor(1), ui::mtInformation, ui::mbOK);
  if (!temStatus) return;
  Edita();
  // Entries count from zero, so the seventh one is Valor(6). The time is added because the status
  // holds only for the moment of the inquiry.
  F("STATUS").SetAsString(r->Valor(6) + " - " + db::FormatDateTime("dd/mm/yyyy hh:nn:ss", db::NowLocal()));
  // The status reaches the database at once, through the save checks; the stored row is left
  // as stored, so closing has nothing to ask.
  GravaTransportadora();
}

void TF_Entidade2_Transportadora::SpeedButton3Click(ui::Component*) {
  if (!SpeedButton3->Enabled()) return;
  // The data comes from the database, not from the form, so changes not yet saved don't go to the
  // provider. The columns are read by position below, which makes their order here part of the
  // code: a new one belongs at the end.
  auto q = Sessao().Prepare(
      std::string("SELECT ") + kPRG +
      " E.TIPO_ENTIDADE, E.CPF_CNPJ, E.NUMERO_RG, E.NOME, E.DATA_NASCIMENTO, E.ENDERECO, E.NUMERO, E.COMPLEMENTO_ENDERECO,"
      " E.BAIRRO, E.CIDADE, E.UF, P.DESCRICAO PAIS, E.CEP, E.FONE, E.CELULAR, F.UF_EMISSAO_RG, F.DATA_EMISSAO_RG, F.SEXO,"
      " T.NUMERO_CARTAO, T.PORTADOR_CPF, T.PORTADOR_RG, T.RNTRC, T.PORTADOR_NOME, T.PORTADOR_DATA_NASCIMENTO,"
      " T.TIPO_PROPRIEDADE, T.RESIDE_DESDE, T.OPERADORA_CELULAR"
      " FROM TALVO_VEN.ENTIDADE E LEFT JOIN TALVO_FIS.PAIS P ON P.ID_PAIS = E.ID_PAIS"
      " LEFT JOIN TALVO_RH.FUNCIONARIO F ON F.ID_ENTIDADE = E.ID_ENTIDADE"
      " LEFT JOIN TALVO_VEN.TRANSPORTADORA T ON T.ID_ENTIDADE = E.ID_ENTIDADE"
      " WHERE E.ID_ENTIDADE = :E AND T.RNTRC IS NOT NULL");
  q.Bind("E", Entidade().FieldByName("ID_ENTIDADE").Value());
  // The condition on T.RNTRC also drops an entity without a carrier row, so finding no row means
  // there is no RNTRC to send, and the message says so.
  if (!q.Step()) {
    ui::MessageDlg("Verifique o RNTRC está preenchido na aba Conhecimento de Transporte.", ui::mtWarning, ui::mbOK);
    return;
  }
  // Reads from the row the query stands on, so q must not be stepped again while the request is
  // being put together.
  auto c = [&q](int i) { return ComoTexto(q.Column(i)); };
  const db::Value recurso = RecursoCartao();
  if (recurso.IsNull() || !ServicoCartaoConfigurado()) return;
  const bool pessoa = c(0) == "F";
  // The RNTRC is filled with zeros on the left up to nine characters: "1234567" becomes
  // "001234567". A longer one goes as it is.
  std::string rntrc = c(21);
  while (QString::fromStdString(rntrc).size() < 9) rntrc = "0" + rntrc;
  // Without a mobile number the ordinary telephone is sent in both places.
  const std::string fone = c(13), celular = c(14).empty() ? c(13) : c(14);
  // Only month and year are sent: "25/12/2020" gives "12/2020". A null date gives an empty text.
  const std::string resideDesde = q.Column(25).IsNull() ? "" : Trecho(DataTexto(q.Column(25)), 4, 7);
  // The holder's document and name come from the entity for a person and from the carrier's holder
  // fields for a company. RG and birth date go by presence instead: the entity's own when filled,
  // otherwise the holder's.
  ARFields pares = {
      {fContratanteDocNum, CNPJ_Empresa},
      {fCartaoNum, Sem(c(18), ' ')},
      {fCartaoPortadorDocTipo, "2"},
      {fCartaoPortadorDocNum, pessoa ? c(1) : c(19)},
      {fCartaoPortadorRG, !c(2).empty() ? c(2) : c(20)},
      {fCartaoPortadorUfRG, c(15)},
      {fCartaoPortadorRGEmissorId, "1"},
      {fCartaoPortadorRGEmissaoData, DataTexto(q.Column(16))},
      {fCartaoPortadorRNTRC, rntrc},
      {fCartaoPortadorNome, !pessoa ? c(22) : c(3)},
      {fCartaoPortadorDataNascimento, !q.Column(4).IsNull() ? DataTexto(q.Column(4)) : DataTexto(q.Column(23))},
      {fCartaoPortadorNacionalidadeId, "1"},
      {fCartaoPortadorSexo, c(17)},
      {fCartaoPortadorLogradouro, c(5)},
      {fCartaoPortadorNumero, Digitos(c(6))},
      {fCartaoPortadorComplemento, c(7) + ", número " + c(6)},
      {fCartaoPortadorBairro, c(8)},
      {fCartaoPortadorCidade, c(9)},
      {fCartaoPortadorUF, c(10)},
      {fCartaoPortadorPais, c(11)},
      {static_cast<TFields>(41), Sem(c(12), '-')},
      {fCartaoPortadorPropriedadeTipoId, c(24)},
      {fCartaoPortadorResideDesde, resideDesde},
      {fCartaoPortadorTelefoneDDD, Ddd(fone)},
      {fCartaoPortadorTelefoneNumero, NumeroFone(fone)},
      {fCartaoPortadorCelularOperadoraId, c(26)},
      {fCartaoPortadorCelularDDD, Ddd(celular)},
      {fCartaoPortadorCelularNumero, NumeroFone(celular)},
  };
  // For a company the entity's name and CNPJ go in fields of their own, since the holder's fields
  // above describe the person who carries the card.
  if (!pessoa) {
    pares.push_back({fCartaoEmpresaNome, c(3)});
    pares.push_back({fCartaoEmpresaCNPJ, c(1)});
    pares.push_back({fCartaoEmpresaRNTRC, rntrc});
  }
  std::unique_ptr<TReturnPamCard> r = TTComunicacaoPamCard().getPamCard(cInsertCardFreight, pares);
  // A result code other than zero counts as an error. Here the full time is logged, and the row is
  // written before the message, so it doesn't wait for the user to close it.
  GravaLog(recurso, db::NowLocal(), cInsertCardFreight, CNPJ_Empresa,
           r->codigoResultado() != 0 ? "Erro de Inclusão" : "Inclusão OK", *r, pares);
  ui::MessageDlg(r->toString(), ui::mtInformation, ui::mbOK);
}
