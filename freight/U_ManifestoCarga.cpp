/*
 * Keeps a company's cargo manifests: a list filtered by status, a dialog that edits one manifest
 * and loads its freight bill's invoices as items, and a dot-matrix conference report. The dialog
 * has no manifest query of its own; it edits the list's Q_Manifesto, whose events supply key,
 * status, company, user and final number as a row is inserted and posted. A new manifest starts in
 * status G; printing moves it to I, cancelling to C and releasing back to G, each by a direct
 * UPDATE outside the cached ones. The number is only proposed when the dialog opens and is settled
 * during the save, which needs an open transaction for that. Actions on the list end by reopening
 * it through Atualizar, which also decides which buttons are enabled.
 */
#include "freight/U_ManifestoCarga.h"

#include <cmath>

#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/PesquisaGlobalComum.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Texto.h"
#include "freight/U_Fretes_CTRC.h"
#include "platform/db/Connection.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"

namespace {

// Everything here runs on the data module's one connection, so a Commit or Rollback ends whatever
// transaction is open on it, no matter where that transaction began.
db::Database& Banco() { return DataModule_Library->Database1; }

// The bill and its two parties are outer-joined, so a manifest with no bill linked still appears,
// with those columns null. The three status parameters are filled by Atualizar from the check
// boxes.
const char* const kSqlManifesto = R"(SELECT /*PRG# 14961*/ M.ID_MANIFESTO_CARGA, M.NUMERO_MANIFESTO, M.DATA_EMISSAO, M.SITUACAO,
       M.USUARIO_EMISSAO, M.USUARIO_CANCELAMENTO, M.DATA_CANCELAMENTO, M.MOTIVO_CANCELAMENTO, M.USUARIO_REEMISSAO,
       M.OBSERVACAO, M.ID_FRETE_CTRC, M.CODIGO_EMPRESA, F.NUMERO_CTRC, F.VALOR_TOTAL, RE.NOME REMETENTE,
       DE.NOME DESTINATARIO
  FROM TALVO_PEC.MANIFESTO_CARGA M
  LEFT JOIN TALVO_PEC.FRETE_CTRC F ON F.ID_FRETE_CTRC = M.ID_FRETE_CTRC
  LEFT JOIN TALVO_VEN.ENTIDADE RE ON RE.ID_ENTIDADE = F.ID_ENTIDADE_REMETENTE
  LEFT JOIN TALVO_VEN.ENTIDADE DE ON DE.ID_ENTIDADE = F.ID_ENTIDADE_DESTINATARIO
 WHERE M.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND M.SITUACAO IN (:Geradas, :Impressos, :Cancelados)
 ORDER BY M.NUMERO_MANIFESTO)";

QColor Cor(const std::string& situacao) {
  if (situacao == "G") return QColor(Qt::blue);
  if (situacao == "I") return QColor(Qt::black);
  return QColor(Qt::red);
}

std::string Texto(const db::DataSet& q, const char* campo) { return q.FieldByName(campo).AsString(); }

// The numbers of a comma-separated list that are whole numbers; anything else is left out.
std::vector<long long> Numeros(const std::string& lista) {
  // Walks the text from comma to comma. "12,7a,,345" gives 12 and 345: "7a" has a letter and the
  // third piece is empty.
  std::vector<long long> r;
  size_t inicio = 0;
  while (inicio <= lista.size()) {
    // With no comma left, find returns npos and min turns it into the length, so the last piece is
    // still read; inicio then becomes length + 1 and ends the loop. An empty list makes one pass
    // over an empty piece and yields nothing.
    const size_t fim = std::min(lista.find(',', inicio), lista.size());
    const std::string parte = Apara(lista.substr(inicio, fim - inicio));
    // At most 15 digits are accepted, which always fits a long long, so stoll below cannot throw
    // for overflow.
    bool digitos = !parte.empty() && parte.size() < 16;
    for (char c : parte) digitos = digitos && c >= '0' && c <= '9';
    if (digitos) r.push_back(std::stoll(parte));
    inicio = fim + 1;
  }
  return r;
}

}  // namespace

// --- the conference report --------------------------------------------------------------------

void ConfiguraConferenciaManifesto(print::ImpressoraMatricial& rd) {
  rd.TamanhoQteLinhas = 51;
  rd.TamanhoQteColunas = 170;
  rd.TamanhoQteLPP = print::TamanhoLPP::Seis;
  rd.FonteTamanhoPadrao = print::FonteTamanho::S20cpp;
  rd.PortaComunicacao = "LPT1";
  rd.Titulo = "Manifesto de Carga";
}

// Opens the report's rows for a freight bill, not for a single manifest, so every manifest linked
// to that bill contributes its items. The item and invoice joins are inner ones: a manifest
// without items gives no row, and a null bill id matches nothing.
void AbreConferenciaManifesto(db::Query& q, const db::Value& idFrete) {
  q.Close();
  q.SetDatabase(&Banco());
  q.SQL().SetText(
      "SELECT /*PRG# 14961*/ F.NUMERO_CTRC, 'U' SERIE_CONHECIMENTO, N.NOTA_SAIDA, N.SERIE SERIE_NOTA, N.VALOR_TOTAL,"
      "       F.PLACA, M.NUMERO_MANIFESTO, M.ID_MANIFESTO_CARGA, M.OBSERVACAO, C.RAZAO_SOCIAL CLIENTE,"
      "       E.RAZAO_SOCIAL EMPRESA, E.CIDADE CIDADE_EMPRESA"
      "  FROM TALVO_PEC.MANIFESTO_CARGA M"
      "  JOIN TALVO_PEC.FRETE_CTRC F ON F.ID_FRETE_CTRC = M.ID_FRETE_CTRC"
      "  JOIN TALVO_PEC.ITEM_MANIFESTO_CARGA I ON I.ID_MANIFESTO_CARGA = M.ID_MANIFESTO_CARGA"
      "  JOIN TALVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA"
      "  LEFT JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
      "  LEFT JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA"
      " WHERE M.ID_FRETE_CTRC = :ID_FRETE_CTRC"
      " ORDER BY N.NOTA_SAIDA, M.NUMERO_MANIFESTO, I.ID_ITEM_MANIFESTO_CARGA");
  q.ParamByName("ID_FRETE_CTRC").SetValue(idFrete);
  q.Open();
}

// Prints one line per row of the open query and returns the ids of the manifests met, each once,
// in order of first appearance. Opening, closing or aborting the printer job is left to the
// caller. With no rows it prints nothing and returns an empty list.
std::vector<db::Value> ImprimeConferenciaManifesto(print::ImpressoraMatricial& rd, db::Query& linhas,
                                                   const std::string& cidadeEmpresa, db::TDateTime hoje,
                                                   bool negrito) {
  // The captured flag has the same name as the library's style constant, so the constant must keep
  // its print:: qualifier; without it the bool would be meant.
  auto fonte = [negrito](print::TipoFonte f) {
    print::Fontes r{f};
    if (negrito) r += print::negrito;
    return r;
  };
  const std::string dia = db::FormatDateTime("dd", hoje), ano = db::FormatDateTime("yyyy", hoje);
  // The month goes from text to number to name: "03" becomes 3, whose name is then put in upper
  // case.
  const std::string mes = Maiusculas(MesPorExtenso(std::stoi(db::FormatDateTime("mm", hoje))));
  // Takes the row in hand, so plate, city and manifest number in a page's header are those of the
  // first row on that page.
  auto cabecalho = [&](const db::DataSet& q) {
    rd.ImpF(1, 1, " ", fonte(print::comp12));
    rd.ImpF(3, 60, "PLACA:", fonte(print::comp17));
    rd.ImpF(3, 68, Texto(q, "PLACA"), fonte(print::comp17));
    rd.ImpF(4, 123, Texto(q, "CIDADE_EMPRESA"), fonte(print::comp17));
    rd.ImpF(4, 151, db::FormatFloat("000000", q.FieldByName("NUMERO_MANIFESTO").AsFloat()), fonte(print::comp12));
    rd.ImpF(5, 122, dia, fonte(print::comp17));
    rd.ImpF(5, 125, "DE", fonte(print::comp17));
    rd.ImpF(5, 128, mes, fonte(print::comp17));
    rd.ImpF(5, 141, "DE", fonte(print::comp17));
    rd.ImpF(5, 144, ano, fonte(print::comp17));
  };
  // Captured by reference in rodape and overwritten for each row, so a page's footer shows the
  // observation of the last row printed on it.
  std::string observacao;
  auto rodape = [&] {
    rd.ImpF(45, 2, observacao, fonte(print::comp17));
    rd.ImpF(45, 114, cidadeEmpresa, fonte(print::comp17));
    rd.ImpF(45, 131, " / ", fonte(print::comp17));
    rd.ImpF(45, 134, dia, fonte(print::comp17));
    rd.ImpF(45, 137, "DE", fonte(print::comp17));
    rd.ImpF(45, 140, mes, fonte(print::comp17));
    rd.ImpF(45, 150, "DE", fonte(print::comp17));
    rd.ImpF(45, 153, ano, fonte(print::comp17));
  };
  std::vector<db::Value> impressos;
  int linha = 0;
  for (linhas.First(); !linhas.Eof(); linhas.Next()) {
    if (linha == 0) {
      cabecalho(linhas);
      linha = 9;
    }
    observacao = Texto(linhas, "OBSERVACAO");
    rd.ImpF(linha, 2, Texto(linhas, "NUMERO_CTRC"), fonte(print::comp17));
    rd.ImpF(linha, 17, Texto(linhas, "SERIE_CONHECIMENTO"), fonte(print::comp17));
    rd.ImpF(linha, 25, Texto(linhas, "NOTA_SAIDA"), fonte(print::comp17));
    rd.ImpF(linha, 39, Texto(linhas, "SERIE_NOTA"), fonte(print::comp17));
    const std::string valor = db::FormatFloat("0.00", linhas.FieldByName("VALOR_TOTAL").AsFloat());
    // Right-aligns the value so that its last digit falls on column 58: "1234.50" has 7 characters
    // and starts at 58 - 7 + 1 = 52. The max keeps an overlong value from starting before column
    // 1.
    rd.ImpF(linha, std::max(1, 58 - static_cast<int>(valor.size()) + 1), valor, fonte(print::comp17));
    rd.ImpF(linha, 65, Texto(linhas, "EMPRESA"), fonte(print::comp17));
    rd.ImpF(linha, 115, Texto(linhas, "CLIENTE"), fonte(print::comp17));
    const db::Value manifesto = linhas.FieldByName("ID_MANIFESTO_CARGA").Value();
    bool visto = false;
    // Rows are ordered by invoice, so the same manifest can come back after another one; the whole
    // list is searched, not only its last entry.
    for (const db::Value& m : impressos) visto = visto || m.AsFloat() == manifesto.AsFloat();
    if (!visto) impressos.push_back(manifesto);
    if (++linha > 41) {
      // A full page: its footer; the next row, if any, starts a page with its header.
      rodape();
      linha = 0;
      linhas.Next();
      const bool mais = !linhas.Eof();
      linhas.Prior();
      if (mais) rd.Novapagina();
    }
  }
  // Closes a page that is only partly filled. When the last row filled its page exactly, the
  // footer is already out and linha is 0, so it is not printed twice.
  if (linha != 0) rodape();
  return impressos;
}

// --- the manifest list ------------------------------------------------------------------------

TF_ManifestoCarga::TF_ManifestoCarga(ui::Component* owner) : TF_EntryGrid2(owner, "F_ManifestoCarga") {
  SetCaption("Emissão de Manifesto Carga ");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(860, 480);
  B_Cancelar = new ui::SpeedButton(this, "B_Cancelar", ToolBar1);
  B_Cancelar->SetCaption("Cancelar");
  B_Liberar = new ui::SpeedButton(this, "B_Liberar", ToolBar1);
  B_Liberar->SetCaption("Liberar");
  // Puts the two extra buttons where B_Sair stood and moves B_Sair right by their combined width:
  // with B_Sair at 240 they land at 240 and 320, and it goes to 400.
  int x = B_Sair->Left();
  for (ui::SpeedButton* b : {B_Cancelar, B_Liberar}) {
    b->SetBounds(x, 0, 80, 40);
    x += 80;
  }
  B_Sair->SetLeft(x);

  auto* filtro = new ui::Panel(this, "pnlFiltro", this);
  filtro->SetAlign(ui::Align::Top);
  filtro->SetHeight(56);
  auto* lb = new ui::Label(this, "lbEmpresa", filtro);
  lb->SetCaption("Empresa");
  lb->SetBounds(8, 4, 200, 16);
  cbEmpresa = new ui::ComboBox(this, "cbEmpresa", filtro);
  cbEmpresa->SetBounds(8, 22, 330, 24);
  cbGeradas = new ui::CheckBox(this, "cbGeradas", filtro);
  cbGeradas->SetCaption("Geradas");
  cbGeradas->SetBounds(360, 24, 100, 20);
  // Ticked before OnClick is assigned below, so this cannot start Atualizar while Q_Manifesto
  // still has no SQL.
  cbGeradas->SetChecked(true);
  cbImpressos = new ui::CheckBox(this, "cbImpressos", filtro);
  cbImpressos->SetCaption("Impressos");
  cbImpressos->SetBounds(460, 24, 100, 20);
  cbCancelados = new ui::CheckBox(this, "cbCancelados", filtro);
  cbCancelados->SetCaption("Cancelados");
  cbCancelados->SetBounds(560, 24, 110, 20);
  for (ui::CheckBox* c : {cbGeradas, cbImpressos, cbCancelados})
    c->OnClick = [this](ui::Component*) { ui::Dispatch(this, [this] { Atualizar(); }); };
  cbEmpresa->OnSelect = [this](ui::Component*) { ui::Dispatch(this, [this] { Atualizar(); }); };

  Q_Manifesto.SetDatabase(&Banco());
  // The rows come from a join, so the query cannot be written back by itself: edits are held in
  // the cache and the three statements of Upd_Manifesto apply them to MANIFESTO_CARGA alone.
  Q_Manifesto.SetCachedUpdates(true);
  Q_Manifesto.SetUpdateObject(&Upd_Manifesto);
  Q_Manifesto.SQL().SetText(kSqlManifesto);
  Upd_Manifesto.InsertSQL.SetText(
      "INSERT /*PRG# 14961*/ INTO TALVO_PEC.MANIFESTO_CARGA (ID_MANIFESTO_CARGA, NUMERO_MANIFESTO, DATA_EMISSAO,"
      " SITUACAO, USUARIO_EMISSAO, OBSERVACAO, ID_FRETE_CTRC, CODIGO_EMPRESA) VALUES (:ID_MANIFESTO_CARGA,"
      " :NUMERO_MANIFESTO, :DATA_EMISSAO, :SITUACAO, :USUARIO_EMISSAO, :OBSERVACAO, :ID_FRETE_CTRC, :CODIGO_EMPRESA)");
  // Status, company and issuing user are left out on purpose of this statement's column list: a
  // change to them in the dataset is not stored by an edit. Status changes go through the UPDATEs
  // in B_CancelarClick, B_LiberarClick and B_PrintClick.
  Upd_Manifesto.ModifySQL.SetText(
      "UPDATE /*PRG# 14961*/ TALVO_PEC.MANIFESTO_CARGA SET NUMERO_MANIFESTO = :NUMERO_MANIFESTO,"
      " DATA_EMISSAO = :DATA_EMISSAO, OBSERVACAO = :OBSERVACAO, ID_FRETE_CTRC = :ID_FRETE_CTRC"
      " WHERE ID_MANIFESTO_CARGA = :OLD_ID_MANIFESTO_CARGA");
  Upd_Manifesto.DeleteSQL.SetText(
      "DELETE /*PRG# 14961*/ FROM TALVO_PEC.MANIFESTO_CARGA WHERE ID_MANIFESTO_CARGA = :OLD_ID_MANIFESTO_CARGA");
  Q_Manifesto.AfterOpen = [this](db::DataSet&) {
    Q_Manifesto.FieldByName("VALOR_TOTAL").DisplayFormat = ",0.00";
    Q_Manifesto.FieldByName("DATA_EMISSAO").DisplayFormat = "dd/mm/yyyy";
    // Clears the required mark on every field, those of the joined tables included, so a blank one
    // does not stop a post on the client side.
    for (int i = 0; i < Q_Manifesto.FieldCount(); ++i) Q_Manifesto.Fields(i).Required = false;
  };
  // The key is drawn as soon as the row is inserted, not when it is saved, so the dialog can
  // already use it to look up items. When the list was opened from a bill, that bill's number is
  // copied too, and the dialog's FormShow later resolves it through FreteExit.
  Q_Manifesto.AfterInsert = [this](db::DataSet&) {
    Q_Manifesto.FieldByName("ID_MANIFESTO_CARGA").SetAsFloat(ProximaSequencia("TALVO_PEC.SQ_MANIFESTO_CARGA"));
    if (frete && fretes && fretes->Q_Fretes.Active() && !fretes->Q_Fretes.IsEmpty())
      Q_Manifesto.FieldByName("NUMERO_CTRC").SetValue(fretes->Q_Fretes.FieldByName("NUMERO_CTRC").Value());
  };
  Q_Manifesto.BeforePost = [this](db::DataSet&) {
    db::Query& q = Q_Manifesto;
    q.FieldByName("OBSERVACAO").SetAsString(Maiusculas(q.FieldByName("OBSERVACAO").AsString()));
    // Only a new row gets these values; an edited manifest keeps its status, company and issuer.
    if (q.State() == db::DataSetState::Insert && !q.FieldByName("ID_MANIFESTO_CARGA").IsNull()) {
      q.FieldByName("SITUACAO").SetAsString("G");
      q.FieldByName("CODIGO_EMPRESA").SetAsFloat(Empresa());
      q.FieldByName("USUARIO_EMISSAO").SetAsString(UsuarioAtual());
    }
    // Must stay after the block above: the duplicate check reads CODIGO_EMPRESA, which a new row
    // receives only there.
    NumeraManifesto();
  };
  // A manifest deleted takes its items with it (inside the deletion's transaction).
  Q_Manifesto.BeforeDelete = [this](db::DataSet&) {
    db::Query d(&Banco());
    d.SQL().SetText("DELETE /*PRG# 14961*/ FROM TALVO_PEC.ITEM_MANIFESTO_CARGA WHERE ID_MANIFESTO_CARGA = :id");
    d.ParamByName("id").SetValue(Q_Manifesto.FieldByName("ID_MANIFESTO_CARGA").Value());
    d.ExecSQL();
  };
  Q_Manifesto.AfterScroll = [this](db::DataSet&) { Q_ManifestoAfterScroll(); };
  Q_Empresa.SetDatabase(&Banco());
  // The label starts with the code in two digits, for example "(03) " before the name; TRIM
  // removes the blank that TO_CHAR keeps for the sign. Sorting by column 2 therefore sorts by
  // code. Only companies for which PERMISSAO_EMPRESA returns 1 are offered.
  Q_Empresa.SQL().SetText(
      "SELECT /*PRG# 14961*/ E.CODIGO_EMPRESA, '(' || TRIM(TO_CHAR(E.CODIGO_EMPRESA, '09')) || ') ' || E.RAZAO_SOCIAL NOME,"
      "       E.CIDADE FROM TALVO_FIS.EMPRESA E WHERE TALVO.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1 ORDER BY 2");

  DBGrid1 = new ui::DBGrid(this, "DBGrid1", this);
  DBGrid1->SetAlign(ui::Align::Client);
  DBGrid1->SetReadOnly(true);
  const struct {
    const char *campo, *titulo;
    int largura;
  } colunas[] = {{"NUMERO_MANIFESTO", "Manifesto", 80}, {"NUMERO_CTRC", "Número Frete", 90},
                 {"DATA_EMISSAO", "Data Emissão", 90},   {"REMETENTE", "Remetente", 230},
                 {"DESTINATARIO", "Destinatário", 230},  {"VALOR_TOTAL", "Valor Total", 90}};
  for (const auto& k : colunas) {
    auto* c = new ui::GridColumn(this, std::string("DBGrid1") + k.campo, DBGrid1, k.campo);
    c->SetCaption(k.titulo);
    c->SetWidth(k.largura);
  }
  DBGrid1->SetDataSource(&DS_Manifesto);
  // A selected row is written in white whatever its status, since the status colours are meant for
  // the unselected background.
  DBGrid1->OnCustomDrawCell = [](ui::GridView*, ui::CellDrawInfo& i) {
    i.FontColor = i.Selected ? QColor(Qt::white) : Cor(i.Record.Value("SITUACAO").AsString());
  };
  Grid = DBGrid1;
  MainTable = &Q_Manifesto;

  OnShow = ui::Handler(this, &TF_ManifestoCarga::FormShow);
  for (ui::SpeedButton* b : {B_Novo, B_Altera, B_Exclui}) b->OnClick = ui::Handler(this, &TF_ManifestoCarga::B_NovoClick);
  // The menu items pass the matching button instead of themselves, because B_NovoClick chooses the
  // action by comparing the sender with the three buttons.
  Novo1->OnClick = [this](ui::Component*) { B_NovoClick(B_Novo); };
  Altera1->OnClick = [this](ui::Component*) { B_NovoClick(B_Altera); };
  Exclui1->OnClick = [this](ui::Component*) { B_NovoClick(B_Exclui); };
  DBGrid1->OnDblClick = [this](ui::Component*) {
    // Calling the handler directly bypasses the button, so its enabled state is checked here;
    // otherwise a double click would open a printed or cancelled manifest for editing.
    if (B_Altera->Enabled()) B_NovoClick(B_Altera);
  };
  B_Cancelar->OnClick = ui::Handler(this, &TF_ManifestoCarga::B_CancelarClick);
  B_Liberar->OnClick = ui::Handler(this, &TF_ManifestoCarga::B_LiberarClick);
  B_Print->OnClick = ui::Handler(this, &TF_ManifestoCarga::B_PrintClick);
  Imprime1->OnClick = [this](ui::Component*) { B_PrintClick(B_Print); };
  ConfiguraConferenciaManifesto(RDprint1);
}

// The company code is stored as the item's object, apart from the label shown. With nothing
// selected the result is 0.
double TF_ManifestoCarga::Empresa() const {
  const int i = cbEmpresa->ItemIndex();
  return i < 0 ? 0 : cbEmpresa->ItemObject(i);
}

void TF_ManifestoCarga::FormShow(ui::Component* sender) {
  TF_EntryGrid2::FormShow(sender);
  Q_Empresa.Close();
  Q_Empresa.Open();
  std::vector<std::string> nomes;
  std::vector<int> codigos;
  for (Q_Empresa.First(); !Q_Empresa.Eof(); Q_Empresa.Next()) {
    nomes.push_back(Q_Empresa.FieldByName("NOME").AsString());
    codigos.push_back(static_cast<int>(Q_Empresa.FieldByName("CODIGO_EMPRESA").AsInteger()));
  }
  // The labels go in first because SetItemObject addresses an item by its index. nomes and codigos
  // are filled in the same loop, so position i is the same company in both.
  cbEmpresa->SetItems(nomes);
  for (size_t i = 0; i < codigos.size(); ++i) {
    cbEmpresa->SetItemObject(static_cast<int>(i), codigos[i]);
    // If the current company is not among the permitted ones, this loop selects nothing.
    if (codigos[i] == EmpresaAtual()) cbEmpresa->SetItemIndex(static_cast<int>(i));
  }
  Atualizar();
  // From here on AfterInsert and FreteExit stop taking the bill from the freight list, unless the
  // flag is set again.
  frete = false;
}

// Reruns the list with the current company and status boxes. The query is closed first so that the
// new parameters take effect, and the row that was selected is not sought again.
void TF_ManifestoCarga::Atualizar() {
  Q_Manifesto.Close();
  Q_Manifesto.ParamByName("Geradas").SetAsString(cbGeradas->Checked() ? "G" : "");
  Q_Manifesto.ParamByName("Impressos").SetAsString(cbImpressos->Checked() ? "I" : "");
  Q_Manifesto.ParamByName("Cancelados").SetAsString(cbCancelados->Checked() ? "C" : "");
  Q_Manifesto.ParamByName("CODIGO_EMPRESA").SetAsFloat(Empresa());
  Q_Manifesto.Open();
  // Called directly as well as by the scroll event, so the buttons also match a list that opens
  // empty.
  Q_ManifestoAfterScroll();
}

void TF_ManifestoCarga::Q_ManifestoAfterScroll() {
  const bool vazio = !Q_Manifesto.Active() || Q_Manifesto.IsEmpty();
  const std::string sit = vazio ? std::string() : Q_Manifesto.FieldByName("SITUACAO").AsString();
  for (ui::SpeedButton* b : {B_Altera, B_Exclui, B_Print}) b->SetEnabled(!vazio && sit == "G");
  B_Liberar->SetEnabled(!vazio && sit != "G");
  B_Cancelar->SetEnabled(!vazio && sit != "C");
}

// Settles the manifest's number while it is being posted. A proposed number the user left alone is
// drawn again; a typed one is kept and only checked for duplicates.
void TF_ManifestoCarga::NumeraManifesto() {
  db::Query& q = Q_Manifesto;
  db::Database& banco = Banco();
  const bool novo = q.State() == db::DataSetState::Insert;
  db::Field& numero = q.FieldByName("NUMERO_MANIFESTO");
  // A table lock lasts until its transaction ends, so with none open there would be nothing to
  // hold it and the number is left as it is. A blank number is neither filled nor checked.
  if (!banco.InTransaction() || numero.IsNull()) return;
  // An edit that keeps its number returns here, so it neither locks the table nor counts
  // duplicates.
  if (!novo && !numero.OldValue().IsNull() && numero.OldValue().AsFloat() == numero.AsFloat()) return;
  // Drawn inside the save's transaction with the manifests locked: two desks never store one number.
  banco.Session().Execute("LOCK TABLE TALVO_PEC.MANIFESTO_CARGA IN EXCLUSIVE MODE");
  // numeroProposto is what the dialog offered when it opened. If it offered 101 and another desk
  // has stored 101 since, MAX is now 101 and this manifest gets 102. The maximum runs over all
  // companies, while the check below looks at one company.
  if (novo && numero.AsFloat() == numeroProposto) {
    const db::Value maior = banco.Session().QueryValue("SELECT /*PRG# 14961*/ MAX(NUMERO_MANIFESTO) FROM TALVO_PEC.MANIFESTO_CARGA");
    numero.SetAsFloat(maior.IsNull() || maior.AsFloat() == 0 ? 1 : maior.AsFloat() + 1);
  }
  // Still under the lock, so no other session can add the same number between this count and the
  // commit. The row's own id is excluded so that a manifest never counts as its own duplicate.
  const int64_t outros =
      banco.Session()
          .QueryValue("SELECT /*PRG# 14961*/ COUNT(*) FROM TALVO_PEC.MANIFESTO_CARGA WHERE CODIGO_EMPRESA = :e"
                      "   AND NUMERO_MANIFESTO = :n AND ID_MANIFESTO_CARGA <> :id",
                      {{"e", q.FieldByName("CODIGO_EMPRESA").Value()},
                       {"n", numero.Value()},
                       {"id", q.FieldByName("ID_MANIFESTO_CARGA").Value()}})
          .AsInteger();
  if (outros > 0) {
    ui::MessageDlg("Já existe o manifesto " + numero.AsString() + " nesta empresa!", ui::mtError, ui::mbOK);
    // The message alone would let the post go on; the abort is what stops it.
    ui::Abort();
  }
}

void TF_ManifestoCarga::B_NovoClick(ui::Component* sender) {
  auto* d = ui::Form::Create<TF_ManifestoCargaDetalhe>(this, this);
  // Frees the dialog whenever this method is left: at the end, at the early returns for an empty
  // list, or by an exception from the dialog.
  struct Libera {
    TF_ManifestoCargaDetalhe* d;
    ~Libera() { ui::Free(d); }
  } libera{d};
  if (sender == B_Novo) {
    d->NovoRegistro(Q_Manifesto);
  } else if (sender == B_Altera) {
    if (Q_Manifesto.IsEmpty()) return;
    d->AlteraRegistro(Q_Manifesto);
  } else if (sender == B_Exclui) {
    if (Q_Manifesto.IsEmpty()) return;
    d->ExcluiRegistro(Q_Manifesto);
  }
  // Reopening shows what the database holds now, including the party names and totals from the
  // joins, and drops whatever the dialog left unposted in the shared query.
  Atualizar();
}

void TF_ManifestoCarga::B_CancelarClick(ui::Component*) {
  if (ui::MessageDlg("Deseja Realmente Cancelar o MANIFESTO ??", ui::mtConfirmation, ui::mbYes | ui::mbNo) ==
      ui::mrYes) {
    // Written straight to the table because the list's update statement does not carry the status.
    // The cancellation time is the database's SYSDATE, not the workstation's clock.
    db::Query u(&Banco());
    u.SQL().SetLines({"UPDATE TALVO_PEC.MANIFESTO_CARGA ", "   SET SITUACAO = 'C'", "     , DATA_CANCELAMENTO = SYSDATE",
                      "     , USUARIO_CANCELAMENTO = :USUARIO_CANCELAMENTO",
                      " WHERE ID_MANIFESTO_CARGA = :ID_MANIFESTO_CARGA"});
    u.ParamByName("USUARIO_CANCELAMENTO").SetAsString(UsuarioAtual());
    u.ParamByName("ID_MANIFESTO_CARGA").SetValue(Q_Manifesto.FieldByName("ID_MANIFESTO_CARGA").Value());
    u.ExecSQL();
    if (Banco().InTransaction()) Banco().Commit();
  }
  Atualizar();
}

// Puts a printed or cancelled manifest back to G, the one status in which Q_ManifestoAfterScroll
// enables change, delete and print.
void TF_ManifestoCarga::B_LiberarClick(ui::Component*) {
  if (ui::MessageDlg("Deseja Voltar o MANIFESTO para a Situação Gerada ??", ui::mtConfirmation, ui::mbYes | ui::mbNo) ==
      ui::mrYes) {
    db::Query u(&Banco());
    u.SQL().SetText("UPDATE /*PRG# 14961*/ TALVO_PEC.MANIFESTO_CARGA SET SITUACAO = 'G' WHERE ID_MANIFESTO_CARGA = :id");
    u.ParamByName("id").SetValue(Q_Manifesto.FieldByName("ID_MANIFESTO_CARGA").Value());
    u.ExecSQL();
    if (Banco().InTransaction()) Banco().Commit();
  }
  Atualizar();
}

void TF_ManifestoCarga::B_PrintClick(ui::Component*) {
  if (!Q_Manifesto.Active() || Q_Manifesto.IsEmpty()) return;
  // The id is read before printing and kept, so the status update at the end goes to the manifest
  // the user chose.
  const db::Value manifesto = Q_Manifesto.FieldByName("ID_MANIFESTO_CARGA").Value();
  db::Query linhas;
  AbreConferenciaManifesto(linhas, Q_Manifesto.FieldByName("ID_FRETE_CTRC").Value());
  // Moves to the selected company's row so that CIDADE, printed in the footer, belongs to it;
  // FormShow left this query past its last row.
  Q_Empresa.Locate("CODIGO_EMPRESA", db::Value(Empresa()));
  const std::string cidade = Q_Empresa.IsEmpty() ? std::string() : Q_Empresa.FieldByName("CIDADE").AsString();
  RDprint1.OpcoesPreview.Preview = false;
  // Nothing to print marks nothing; a failed layout leaves the manifest as it was.
  if (linhas.IsEmpty()) {
    Atualizar();
    return;
  }
  RDprint1.Abrir();
  try {
    ImprimeConferenciaManifesto(RDprint1, linhas, cidade, DataHoraServidor(), false);
  } catch (...) {
    RDprint1.Abortar();
    throw;
  }
  RDprint1.Fechar();
  db::Query u(&Banco());
  // Marked only after Fechar has returned, so an error while printing or closing leaves the status
  // at G.
  u.SQL().SetText("UPDATE /*PRG# 14961*/ TALVO_PEC.MANIFESTO_CARGA SET SITUACAO = 'I' WHERE ID_MANIFESTO_CARGA = :id");
  u.ParamByName("id").SetValue(manifesto);
  u.ExecSQL();
  if (Banco().InTransaction()) Banco().Commit();
  Atualizar();
}

// --- the manifest dialog ----------------------------------------------------------------------

TF_ManifestoCargaDetalhe::TF_ManifestoCargaDetalhe(ui::Component* owner, TF_ManifestoCarga* lista)
    : TF_DetailGrid2(owner, "F_ManifestoCargaDetalhe"), lista_(lista) {
  SetCaption("Manifesto Carga Detalhe");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(640, 420);
  auto* topo = new ui::Panel(this, "pnlManifesto", this);
  topo->SetAlign(ui::Align::Top);
  topo->SetHeight(112);
  // Builds a caption with its edit box 16 pixels below. The caption is at least 110 wide even over
  // a narrower box, so that its text is not cut: the 90-wide "Frete CTRC" box gets a 110-wide
  // caption. The binding to a field waits until FormShow.
  auto campo = [this, topo](const char* nome, const char* rotulo, int x, int y, int w) {
    auto* l = new ui::Label(this, std::string("lb") + nome, topo);
    l->SetCaption(rotulo);
    l->SetBounds(x, y, std::max(w, 110), 16);
    auto* e = new ui::DBEdit(this, std::string("edt") + nome, topo);
    e->SetBounds(x, y + 16, w, 22);
    return e;
  };
  edtNumero = campo("Numero", "Número Manifesto", 8, 6, 110);
  edtData = campo("Data", "Data Emissão", 126, 6, 100);
  edtFrete = campo("Frete", "Frete CTRC", 234, 6, 90);
  b_frete = new ui::SpeedButton(this, "b_frete", topo);
  b_frete->SetCaption("...");
  b_frete->SetHint("Pesquisa o frete (F3)");
  b_frete->SetBounds(326, 22, 24, 22);
  b_notas = new ui::SpeedButton(this, "b_notas", topo);
  b_notas->SetCaption("Carregar Notas (F8)");
  b_notas->SetHint("Carrega as notas fiscais do frete");
  b_notas->SetBounds(360, 20, 150, 26);
  edtObservacao = campo("Observacao", "Observação", 8, 52, 620);
  edtObservacao->SetCharCase(ui::CharCase::Upper);

  auto* rodape = new ui::Panel(this, "pnlItens", this);
  rodape->SetAlign(ui::Align::Top);
  rodape->SetHeight(30);
  B_ExcluiItem = new ui::SpeedButton(this, "B_ExcluiItem", rodape);
  B_ExcluiItem->SetCaption("&Exclui");
  B_ExcluiItem->SetHint("Exclui Registro");
  B_ExcluiItem->SetBounds(8, 2, 80, 26);
  grdItens = new ui::DBGrid(this, "grdItens", this);
  grdItens->SetAlign(ui::Align::Client);
  grdItens->SetReadOnly(true);
  const struct {
    const char *campo, *titulo;
    int largura;
  } colunas[] = {{"NOTA_SAIDA", "Nota Fiscal", 90}, {"VALOR_NOTA", "Valor Total", 100}, {"CLIENTE", "Cliente", 380}};
  for (const auto& k : colunas) {
    auto* c = new ui::GridColumn(this, std::string("grdItens") + k.campo, grdItens, k.campo);
    c->SetCaption(k.titulo);
    c->SetWidth(k.largura);
  }
  grdItens->SetDataSource(&DS_Itens);

  Q_Itens.SetDatabase(&Banco());
  Q_Itens.SQL().SetText(
      "SELECT /*PRG# 14961*/ I.ID_ITEM_MANIFESTO_CARGA, I.SEQUENCIAL_NOTA_SAIDA, I.VALOR_NOTA, I.ID_MANIFESTO_CARGA,"
      "       N.NOTA_SAIDA, C.RAZAO_SOCIAL CLIENTE"
      "  FROM TALVO_PEC.ITEM_MANIFESTO_CARGA I"
      "  JOIN TALVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA"
      "  LEFT JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
      " WHERE I.ID_MANIFESTO_CARGA = :ID_MANIFESTO_CARGA ORDER BY N.NOTA_SAIDA");
  Q_Itens.AfterOpen = [this](db::DataSet&) { Q_Itens.FieldByName("VALOR_NOTA").DisplayFormat = ",0.00"; };
  Q_Notas.SetDatabase(&Banco());

  FirstTabField = edtNumero;
  OnShow = ui::Handler(this, &TF_ManifestoCargaDetalhe::FormShow);
  edtFrete->OnExit = [this](ui::Component*) { ui::Dispatch(this, [this] { FreteExit(); }); };
  edtFrete->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key != Qt::Key_F3) return;
    // Zeroing the key marks it as handled, so the edit box does not process F3 as well.
    key = 0;
    ui::Dispatch(this, [this] { b_frete->Click(); });
  };
  // With key preview the form gets keys before the focused control, which makes F8 work from any
  // field of the dialog.
  SetKeyPreview(true);
  OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key != Qt::Key_F8) return;
    key = 0;
    ui::Dispatch(this, [this] { b_notas->Click(); });
  };
  b_frete->OnClick = ui::Handler(this, &TF_ManifestoCargaDetalhe::b_freteClick);
  b_notas->OnClick = ui::Handler(this, &TF_ManifestoCargaDetalhe::b_notasClick);
  B_ExcluiItem->OnClick = ui::Handler(this, &TF_ManifestoCargaDetalhe::B_ExcluiItemClick);
}

// The list's own query, not a copy: what is typed here changes the list's current row, and the
// events set up in the list's constructor run for it. The list must therefore outlive the dialog.
db::Query& TF_ManifestoCargaDetalhe::Manifesto() const { return lista_->Q_Manifesto; }

void TF_ManifestoCargaDetalhe::FormShow(ui::Component* sender) {
  db::Query& m = Manifesto();
  // Binds the edits only while the source is not yet on this query, so showing the dialog again
  // does not create the bindings twice.
  if (DS_Manifesto.GetDataSet() != &m) {
    DS_Manifesto.SetDataSet(&m);
    const std::pair<ui::DBEdit*, const char*> ligacoes[] = {{edtNumero, "NUMERO_MANIFESTO"},
                                                            {edtData, "DATA_EMISSAO"},
                                                            {edtObservacao, "OBSERVACAO"},
                                                            {edtFrete, "NUMERO_CTRC"}};
    for (const auto& [e, c] : ligacoes) e->SetField(ui::BindField(&DS_Manifesto, c));
  }
  TF_DetailGrid2::FormShow(sender);
  if (edtNumero->CanFocus()) edtNumero->SetFocus();
  if (m.State() == db::DataSetState::Insert) {
    db::Query n(&Banco());
    // Read without a lock, so this is only a proposal: 50 stored gives 51, and an empty table
    // gives 1. It is also kept in the list, where NumeraManifesto compares it to tell an untouched
    // proposal from a typed number.
    n.SQL().SetText("SELECT /*PRG# 14961*/ MAX(NUMERO_MANIFESTO) FROM TALVO_PEC.MANIFESTO_CARGA");
    n.Open();
    const db::Value maior = n.Fields(0).Value();
    lista_->numeroProposto = maior.IsNull() || maior.AsFloat() == 0 ? 1 : maior.AsFloat() + 1;
    m.FieldByName("NUMERO_MANIFESTO").SetAsFloat(lista_->numeroProposto);
  }
  CarregaItens();
  // A manifest without a date gets today's, an existing one too, which is why a row in browse
  // state is put into edit first. floor drops the time of day: a date-time of 45000.75 becomes
  // 45000.
  if (m.FieldByName("DATA_EMISSAO").IsNull()) {
    if (m.State() == db::DataSetState::Browse) m.Edit();
    m.FieldByName("DATA_EMISSAO").SetAsDateTime(std::floor(db::NowLocal()));
  }
  // A manifest made from a freight bill starts with that bill.
  if (m.State() == db::DataSetState::Insert && !m.FieldByName("NUMERO_CTRC").IsNull()) FreteExit();
}

void TF_ManifestoCargaDetalhe::Grava() {
  // State and displayed number are taken before the inherited save, because afterwards the row is
  // no longer in insert state and may carry another number.
  const bool novo = Manifesto().State() == db::DataSetState::Insert;
  const double mostrado = Manifesto().FieldByName("NUMERO_MANIFESTO").AsFloat();
  TF_DetailGrid2::Grava();
  const db::Field& numero = Manifesto().FieldByName("NUMERO_MANIFESTO");
  // A difference here means NumeraManifesto drew a new number during the save, and the user has to
  // know it. If the save raises an exception, this message is not reached.
  if (novo && !numero.IsNull() && numero.AsFloat() != mostrado)
    ui::MessageDlg("O número " + db::FormatFloat("0", mostrado) +
                       " já foi usado por outro manifesto: este manifesto foi gravado com o número " +
                       db::FormatFloat("0", numero.AsFloat()) + ".",
                   ui::mtInformation, ui::mbOK);
}

// Reads the items from the database by the manifest's key. Call it again after each insert or
// delete, since Q_Itens does not follow those statements by itself.
void TF_ManifestoCargaDetalhe::CarregaItens() {
  Q_Itens.Close();
  Q_Itens.ParamByName("ID_MANIFESTO_CARGA").SetValue(Manifesto().FieldByName("ID_MANIFESTO_CARGA").Value());
  Q_Itens.Open();
}

void TF_ManifestoCargaDetalhe::FreteExit() {
  db::Query& m = Manifesto();
  // Cleared before anything can return, so an empty or unknown bill number never leaves the
  // invoices of an earlier bill waiting to be loaded.
  notas.clear();
  const db::Field& numero = m.FieldByName("NUMERO_CTRC");
  if (numero.IsNull() || numero.AsString().empty()) return;
  // The bill of that number of the manifest's company: the one already linked (or the freight
  // list's bill the manifest starts from) while it has that number, since one number may stand in
  // two series; else the newest.
  db::Value atual = m.FieldByName("ID_FRETE_CTRC").Value();
  if (atual.IsNull() && lista_->frete && lista_->fretes && lista_->fretes->Q_Fretes.Active() &&
      !lista_->fretes->Q_Fretes.IsEmpty())
    atual = lista_->fretes->Q_Fretes.FieldByName("ID_FRETE_CTRC").Value();
  db::Query f(&Banco());
  // Only the first row is used, so the ordering makes the choice. With bills 10 and 25 under one
  // number and 10 already linked, 10 sorts first although 25 is newer; with neither linked, 25
  // wins.
  f.SQL().SetText(
      "SELECT /*PRG# 14961*/ ID_FRETE_CTRC, NOTAS_MANIFESTO FROM TALVO_PEC.FRETE_CTRC"
      " WHERE NUMERO_CTRC = :numero AND CODIGO_EMPRESA = :empresa"
      " ORDER BY CASE WHEN ID_FRETE_CTRC = :atual THEN 0 ELSE 1 END, ID_FRETE_CTRC DESC");
  f.ParamByName("numero").SetValue(numero.Value());
  f.ParamByName("atual").SetValue(atual.IsNull() ? db::Value(0) : atual);
  f.ParamByName("empresa").SetAsFloat(lista_->Empresa());
  f.Open();
  if (f.IsEmpty()) return;
  notas = f.FieldByName("NOTAS_MANIFESTO").AsString();
  // Fields can be written only in edit or insert state, and leaving the bill box of a manifest
  // that is merely being viewed finds it in browse state.
  if (m.State() == db::DataSetState::Browse) m.Edit();
  m.FieldByName("ID_FRETE_CTRC").SetValue(f.FieldByName("ID_FRETE_CTRC").Value());
}

void TF_ManifestoCargaDetalhe::b_freteClick(ui::Component*) {
  if (edtFrete->CanFocus()) edtFrete->SetFocus();
  // The search form is created on first use, owned by the application and kept in the global for
  // later searches.
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(GetApplication());
  // The company is a number of the list's own company box, written as digits.
  const std::string empresa = std::to_string(static_cast<long long>(lista_->Empresa()));
  const db::Value v = F_PesquisaGlobal2->Open(
      "SELECT /*PRG# 14961*/ F.ID_FRETE_CTRC \"Chave\", F.NUMERO_CTRC \"Número\", F.DATA_EMISSAO \"Data Emissão\","
      " RE.NOME \"Remetente\", DE.NOME \"Destinatário\", F.PESO_FRETE \"Peso Frete\", F.VALOR_TOTAL \"Valor Total\","
      " DECODE(F.QUEMPAGA, 0, 'Pago', 'A Pagar') \"Situção\""
      " FROM TALVO_PEC.FRETE_CTRC F"
      " LEFT JOIN TALVO_VEN.ENTIDADE RE ON RE.ID_ENTIDADE = F.ID_ENTIDADE_REMETENTE"
      " LEFT JOIN TALVO_VEN.ENTIDADE DE ON DE.ID_ENTIDADE = F.ID_ENTIDADE_DESTINATARIO"
      " WHERE F.CODIGO_EMPRESA = " + empresa +
          " ORDER BY F.DATA_EMISSAO DESC, F.NUMERO_CTRC DESC",
      2, 2, 4, pgWordSearch);
  if (v.IsNull()) return;
  db::Query& m = Manifesto();
  if (m.State() == db::DataSetState::Browse) m.Edit();
  // Only the bill's number is stored here. FreteExit is called directly because setting the field
  // from code is not the same as leaving the edit box, and it finds the bill's id and invoice
  // list.
  m.FieldByName("NUMERO_CTRC").SetValue(v);
  FreteExit();
}

void TF_ManifestoCargaDetalhe::b_notasClick(ui::Component*) {
  db::Query& m = Manifesto();
  // The manifest is saved first so that its row is in place before items refer to it, and so that
  // a refused number stops the loading here. Edit then reopens the row, since FreteExit may write
  // the bill's id.
  Grava();
  m.Edit();
  FreteExit();
  const std::vector<long long> numeros = Numeros(notas);
  if (numeros.empty()) {
    ui::MessageDlg("Nenhuma Nota Fiscal Encontrada para o Frete Informado!", ui::mtInformation, ui::mbOK);
    return;
  }
  // Only a manifest in status G takes new items; in another status this ends without a message.
  if (m.FieldByName("SITUACAO").AsString() != "G") return;
  std::string lista;
  // Numeros lets through digits only, so the text joined into the IN list below consists of
  // numbers, such as "12, 345".
  for (long long n : numeros) lista += (lista.empty() ? "" : ", ") + std::to_string(n);
  // The invoices of the bill's company with those numbers, each once in the manifest.
  Q_Notas.Close();
  // The join with the bill limits the numbers to its own company, because another company may use
  // the same invoice numbers. NOT EXISTS skips invoices already in the manifest, so a second F8
  // adds only what is new.
  Q_Notas.SQL().SetText(
      "SELECT /*PRG# 14961*/ N.SEQUENCIAL_NOTA_SAIDA, N.VALOR_TOTAL FROM TALVO_MAT.NOTA_SAIDA N"
      " JOIN TALVO_PEC.FRETE_CTRC F ON F.ID_FRETE_CTRC = :id_frete AND N.CODIGO_EMPRESA = F.CODIGO_EMPRESA"
      " WHERE N.NOTA_SAIDA IN (" + lista + ")"
      "   AND NOT EXISTS (SELECT 1 FROM TALVO_PEC.ITEM_MANIFESTO_CARGA I WHERE I.ID_MANIFESTO_CARGA = :id_manifesto"
      "                    AND I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)"
      " ORDER BY N.NOTA_SAIDA, N.SEQUENCIAL_NOTA_SAIDA");
  Q_Notas.ParamByName("id_frete").SetValue(m.FieldByName("ID_FRETE_CTRC").Value());
  Q_Notas.ParamByName("id_manifesto").SetValue(m.FieldByName("ID_MANIFESTO_CARGA").Value());
  Q_Notas.Open();
  db::Database& banco = Banco();
  // Uses a transaction that is already open, or starts one. The items go in together: an error at
  // the third invoice rolls back the first two as well, along with anything else pending in that
  // transaction.
  if (!banco.InTransaction()) banco.StartTransaction();
  try {
    for (Q_Notas.First(); !Q_Notas.Eof(); Q_Notas.Next()) {
      db::Query i(&banco);
      i.SQL().SetText(
          "INSERT /*PRG# 14961*/ INTO TALVO_PEC.ITEM_MANIFESTO_CARGA (ID_ITEM_MANIFESTO_CARGA, SEQUENCIAL_NOTA_SAIDA,"
          " VALOR_NOTA, ID_MANIFESTO_CARGA) VALUES (TALVO_PEC.SQ_ITEM_MANIFESTO_CARGA.NEXTVAL, :nota, :valor, :manifesto)");
      i.ParamByName("nota").SetValue(Q_Notas.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
      // The invoice's total is copied into the item, so the value shown in the items grid is the
      // one at loading time and does not follow later changes to the invoice.
      i.ParamByName("valor").SetValue(Q_Notas.FieldByName("VALOR_TOTAL").Value());
      i.ParamByName("manifesto").SetValue(m.FieldByName("ID_MANIFESTO_CARGA").Value());
      i.ExecSQL();
    }
    if (banco.InTransaction()) banco.Commit();
  } catch (...) {
    if (banco.InTransaction()) banco.Rollback();
    throw;
  }
  Q_Notas.Close();
  CarregaItens();
}

// Removes the selected invoice from the manifest; the invoice itself is untouched, so loading the
// bill's invoices again can bring it back.
void TF_ManifestoCargaDetalhe::B_ExcluiItemClick(ui::Component*) {
  if (!Q_Itens.Active() || Q_Itens.IsEmpty()) return;
  if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYes | ui::mbNo) != ui::mrYes) return;
  db::Database& banco = Banco();
  // Same pattern as in b_notasClick: join or start a transaction, commit on success, roll back and
  // pass the error on otherwise.
  if (!banco.InTransaction()) banco.StartTransaction();
  try {
    db::Query d(&banco);
    d.SQL().SetText("DELETE /*PRG# 14961*/ FROM TALVO_PEC.ITEM_MANIFESTO_CARGA WHERE ID_ITEM_MANIFESTO_CARGA = :id");
    d.ParamByName("id").SetValue(Q_Itens.FieldByName("ID_ITEM_MANIFESTO_CARGA").Value());
    d.ExecSQL();
    if (banco.InTransaction()) banco.Commit();
  } catch (...) {
    if (banco.InTransaction()) banco.Rollback();
    throw;
  }
  // Reached only after a successful delete; on an error the grid keeps the rows it had.
  CarregaItens();
}
