/*
 * Edits one rural property together with its child lists of registrations, partners, tenancies,
 * crops and plots. The constructor prepares a cached query for each list, builds the pages,
 * creates the child dialogs and wires buttons, searches and exit lookups. MainTable must be set
 * before the dialog is shown: FormShow binds the controls to it through Liga and opens the lists
 * through AbreFilhos. List buttons may call GravaPropriedade before passing their query to a child
 * dialog, so that the parent row exists first. Searches write a code into MainTable and then run
 * the edit's exit handler, which fills in what depends on it.
 */
#include "registry/U_PropriedadeRuralDetalhe.h"

#include <QKeyEvent>

#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "registry/U_PropriedadeRuralFilhos.h"

namespace {

// The direct lookups of this dialog use this session, which belongs to the same database object
// the child queries are attached to.
db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }

// A null dataset counts as not editing, so callers may pass MainTable without testing it. The exit
// handlers rely on this to leave a record alone while it is only being browsed.
bool Editando(const db::DataSet* q) {
  return q && (q->State() == db::DataSetState::Edit || q->State() == db::DataSetState::Insert);
}

// A child table: its statements, key sequence and the columns the dialog writes.
void PreparaFilho(db::Query& q, db::UpdateSQL& u, const std::string& select, const std::string& tabela,
                  const std::string& chave, const std::vector<std::string>& colunas,
                  const std::vector<std::string>& valores = {}) {
  q.SetDatabase(&DataModule_Library->Database1);
  // Changes stay in the query's cache until they are applied; the update object then supplies the
  // statements built below. The crop and plot lists need this because their SELECTs join several
  // tables and show columns that are not stored in their own.
  q.SetCachedUpdates(true);
  q.SetUpdateObject(&u);
  q.SQL().SetText(select);
  std::string cols, vals, sets;
  // valores runs parallel to colunas: a missing or empty entry stands for the plain parameter, and
  // any other entry is used as an SQL expression. For the column NOME without an entry, cols gains
  // ", NOME", vals gains ", :NOME" and sets gains "NOME = :NOME".
  for (size_t i = 0; i < colunas.size(); ++i) {
    const std::string v = i < valores.size() && !valores[i].empty() ? valores[i] : ":" + colunas[i];
    cols += ", " + colunas[i];
    vals += ", " + v;
    // cols and vals keep their leading comma because the key stands before them in the INSERT.
    // Nothing stands before sets, so its first item must go without one.
    sets += std::string(sets.empty() ? "" : ", ") + colunas[i] + " = " + v;
  }
  // The key is inserted but is not part of SET. UPDATE and DELETE find the row by the key's value
  // before the change, so for Q_Socios they end in WHERE ID_SOCIO = :OLD_ID_SOCIO.
  u.InsertSQL.SetText("INSERT INTO " + tabela + " (" + chave + cols + ") VALUES (:" + chave + vals + ")");
  u.ModifySQL.SetText("UPDATE " + tabela + " SET " + sets + " WHERE " + chave + " = :OLD_" + chave);
  u.DeleteSQL.SetText("DELETE FROM " + tabela + " WHERE " + chave + " = :OLD_" + chave);
  // The fields are relaxed after opening so that posting a row does not stop on a column the
  // dialog leaves empty. Constraints of the table itself still apply when the row is written.
  q.AfterOpen = [](db::DataSet& ds) {
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
  };
}

// Both fragments are left open: the caller appends the parameter name and the closing parenthesis,
// as in kSubCultura followed by CODIGO_CULTURA). They turn the code seen on screen into the key
// the table stores. MAX keeps the result to a single value, and an unknown or empty code gives
// null.
const char* const kSubCultura = "(SELECT MAX(ID_CULTURA) FROM TALVO_AGR.CULTURA WHERE CODIGO_CULTURA = :";
const char* const kSubVariedade = "(SELECT MAX(ID_VARIEDADE) FROM TALVO_AGR.VARIEDADE WHERE CODIGO_VARIEDADE = :";

}  // namespace

TF_PropriedadeRuralDetalhe::TF_PropriedadeRuralDetalhe(ui::Component* owner)
    : TF_DetailGrid5(owner, "F_PropriedadeRuralDetalhe") {
  SetCaption("Propriedade Rural");
  SetClientSize(760, 520);

  // --- child lists (units, crops and varieties beside them, never required) ---
  const std::string P = " WHERE X.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL";
  // The shared WHERE text uses the alias X, so each SELECT must give that alias to its own table.
  // Its parameter gets a value in AbreFilhos; no list is opened here.
  PreparaFilho(Q_Matricula, UPD_Matricula,
               "SELECT X.* FROM TALVO_AGR.PROPRIEDADE_RURAL_MATRICULA X" + P + " ORDER BY X.NUMERO_MATRICULA",
               "TALVO_AGR.PROPRIEDADE_RURAL_MATRICULA", "ID_PROPRIEDADE_RURAL_MATRICULA",
               {"ID_PROPRIEDADE_RURAL", "NUMERO_MATRICULA", "AREA_PLANTADA", "AREA_TOTAL"});
  PreparaFilho(Q_Socios, UPD_Socios, "SELECT X.* FROM TALVO_AGR.SOCIO X" + P + " ORDER BY X.NOME", "TALVO_AGR.SOCIO",
               "ID_SOCIO", {"ID_PROPRIEDADE_RURAL", "NOME", "DOCUMENTO", "PERCENTUAL_CAPITAL"});
  // The last value entry belongs to VALOR_CUSTO_CONTRATO and stores a missing cost as 0. The five
  // empty entries before it only keep the positions aligned with the columns.
  PreparaFilho(Q_Arrendatario, UPD_Arrendatario,
               "SELECT X.* FROM TALVO_AGR.PROPRIEDADE_RURAL_ARRENDAT X" + P + " ORDER BY X.DATA_VENCIMENTO DESC",
               "TALVO_AGR.PROPRIEDADE_RURAL_ARRENDAT", "ID_PROPRIEDADE_RURAL_ARRENDAT",
               {"ID_PROPRIEDADE_RURAL", "VALIDADE_CONTRATO", "DATA_VENCIMENTO", "NUMERO_REGISTRO",
                "NOME_PROPRIETARIO_ARRENDATARIO", "VALOR_CUSTO_CONTRATO"},
               {"", "", "", "", "", "NVL(:VALOR_CUSTO_CONTRATO, 0)"});
  // SAFRA_SAFRINHA is a number in the table and a word on screen: 1 is read as Safra and anything
  // else as Safrinha, and on writing Safra becomes 1 and any other text 0. The two DECODEs must
  // change together. The value list has four entries for eight columns, so from AREA_PLANTIO on
  // the plain parameters are used.
  PreparaFilho(Q_CulturaSafra, UPD_CulturaSafra,
               "SELECT X.ID_PROPRIEDADE_RURAL_CULTURA, X.ID_PROPRIEDADE_RURAL,"
               " DECODE(X.SAFRA_SAFRINHA, 1, 'Safra', 'Safrinha') SAFRA_SAFRINHA, X.AREA_PLANTIO, X.UNIDADE_PLANTIO,"
               " X.PRODUTIVIDADE_ESTIMADA, X.UNIDADE_PRODUTIVIDADE, C.CODIGO_CULTURA, C.DESCRICAO DESCRICAO_CULTURA,"
               " V.CODIGO_VARIEDADE, V.DESCRICAO DESCRICAO_VARIEDADE, UP.DESCRICAO DESC_UNIDADE_PLANTIO,"
               " UR.DESCRICAO DESC_UNIDADE_PRODUTIVIDADE FROM TALVO_AGR.PROPRIEDADE_RURAL_CULTURA X"
               " LEFT JOIN TALVO_AGR.CULTURA C ON C.ID_CULTURA = X.ID_CULTURA"
               " LEFT JOIN TALVO_AGR.VARIEDADE V ON V.ID_VARIEDADE = X.ID_VARIEDADE"
               " LEFT JOIN TALVO_MAT.UNIDADE_MEDIDA UP ON UP.CODIGO_UNIDADE_MEDIDA = X.UNIDADE_PLANTIO"
               " LEFT JOIN TALVO_MAT.UNIDADE_MEDIDA UR ON UR.CODIGO_UNIDADE_MEDIDA = X.UNIDADE_PRODUTIVIDADE" +
                   P + " ORDER BY X.ID_PROPRIEDADE_RURAL_CULTURA",
               "TALVO_AGR.PROPRIEDADE_RURAL_CULTURA", "ID_PROPRIEDADE_RURAL_CULTURA",
               {"ID_PROPRIEDADE_RURAL", "ID_CULTURA", "ID_VARIEDADE", "SAFRA_SAFRINHA", "AREA_PLANTIO", "UNIDADE_PLANTIO",
                "PRODUTIVIDADE_ESTIMADA", "UNIDADE_PRODUTIVIDADE"},
               {"", std::string(kSubCultura) + "CODIGO_CULTURA)", std::string(kSubVariedade) + "CODIGO_VARIEDADE)",
                "DECODE(:SAFRA_SAFRINHA, 'Safra', 1, 0)"});
  // Crop and variety are each joined twice, for the previous and the current planting. The codes
  // get aliases such as CULTURA_ANTERIOR, and the write subqueries read parameters with those same
  // names, so an alias and its subquery must be renamed together. The left joins keep a plot in
  // the list when any of these is not filled in.
  PreparaFilho(Q_Talhao, UPD_Talhao,
               "SELECT X.ID_TALHAO, X.ID_PROPRIEDADE_RURAL, X.NOME, X.AREA, X.UNIDADE_AREA, U.DESCRICAO DESC_UNIDADE_AREA,"
               " X.COORDENADA_GEO_REFERENCIADA, CA.CODIGO_CULTURA CULTURA_ANTERIOR, CA.DESCRICAO DESC_CULTURA_ANTERIOR,"
               " VA.CODIGO_VARIEDADE VARIEDADE_ANTERIOR, VA.DESCRICAO DESC_VARIEDADE_ANTERIOR,"
               " CT.CODIGO_CULTURA CULTURA_ATUAL, CT.DESCRICAO DESC_CULTURA_ATUAL,"
               " VT.CODIGO_VARIEDADE VARIEDADE_ATUAL, VT.DESCRICAO DESC_VARIEDADE_ATUAL FROM TALVO_AGR.TALHAO X"
               " LEFT JOIN TALVO_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = X.UNIDADE_AREA"
               " LEFT JOIN TALVO_AGR.CULTURA CA ON CA.ID_CULTURA = X.ID_CULTURA_ANTERIOR"
               " LEFT JOIN TALVO_AGR.VARIEDADE VA ON VA.ID_VARIEDADE = X.ID_VARIEDADE_ANTERIOR"
               " LEFT JOIN TALVO_AGR.CULTURA CT ON CT.ID_CULTURA = X.ID_CULTURA_ATUAL"
               " LEFT JOIN TALVO_AGR.VARIEDADE VT ON VT.ID_VARIEDADE = X.ID_VARIEDADE_ATUAL" +
                   P + " ORDER BY X.NOME",
               "TALVO_AGR.TALHAO", "ID_TALHAO",
               {"ID_PROPRIEDADE_RURAL", "NOME", "AREA", "UNIDADE_AREA", "COORDENADA_GEO_REFERENCIADA",
                "ID_CULTURA_ANTERIOR", "ID_VARIEDADE_ANTERIOR", "ID_CULTURA_ATUAL", "ID_VARIEDADE_ATUAL"},
               {"", "", "", "", "", std::string(kSubCultura) + "CULTURA_ANTERIOR)",
                std::string(kSubVariedade) + "VARIEDADE_ANTERIOR)", std::string(kSubCultura) + "CULTURA_ATUAL)",
                std::string(kSubVariedade) + "VARIEDADE_ATUAL)"});
  // A new row gets its key from the sequence and its link to the open property as soon as it is
  // inserted, before the user types anything. The handler keeps only the two pointers, so they
  // must be string literals or other text that outlives it.
  auto novo = [this](db::Query& q, const char* chave, const char* sequencia) {
    q.AfterInsert = [this, chave, sequencia](db::DataSet& ds) {
      ds.FieldByName(chave).SetAsFloat(ProximaSequencia(sequencia));
      ds.FieldByName("ID_PROPRIEDADE_RURAL").SetValue(MainTable->FieldByName("ID_PROPRIEDADE_RURAL").Value());
    };
  };
  // Assigning AfterOpen replaces the handler set by PreparaFilho instead of adding to it, which is
  // why this handler and the next two repeat the loop that clears Required.
  Q_Arrendatario.AfterOpen = [](db::DataSet& ds) {
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
    ds.FieldByName("VALOR_CUSTO_CONTRATO").DisplayFormat = "###,###,##0.00";
  };
  Q_Matricula.AfterOpen = [](db::DataSet& ds) {
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
    ds.FieldByName("AREA_PLANTADA").DisplayFormat = ",0";
    ds.FieldByName("AREA_TOTAL").DisplayFormat = ",0";
  };
  Q_Socios.AfterOpen = [](db::DataSet& ds) {
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
    ds.FieldByName("PERCENTUAL_CAPITAL").DisplayFormat = "##,###,##0.00";
  };
  novo(Q_Matricula, "ID_PROPRIEDADE_RURAL_MATRICULA", "TALVO_AGR.SQ_PROPRIEDADE_RURAL_MATRICULA");
  novo(Q_Socios, "ID_SOCIO", "TALVO_AGR.SQ_SOCIO");
  novo(Q_Arrendatario, "ID_PROPRIEDADE_RURAL_ARRENDAT", "TALVO_AGR.SQ_PROPRIEDADE_RURAL_ARRENDAT");
  novo(Q_Talhao, "ID_TALHAO", "TALVO_AGR.SQ_TALHAO");
  // Crops do not use novo, because AfterInsert holds a single handler and a new crop also needs a
  // default season. The word must match the one in the DECODE of the INSERT, otherwise the row
  // would be stored as 0.
  Q_CulturaSafra.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("ID_PROPRIEDADE_RURAL_CULTURA").SetAsFloat(ProximaSequencia("TALVO_AGR.SQ_PROPRIEDADE_RURAL_CULTURA"));
    ds.FieldByName("ID_PROPRIEDADE_RURAL").SetValue(MainTable->FieldByName("ID_PROPRIEDADE_RURAL").Value());
    ds.FieldByName("SAFRA_SAFRINHA").SetAsString("Safra");
  };

  // --- screen ---
  auto* topo = new ui::Panel(this, "pnlTopo", this);
  topo->SetAlign(ui::Align::Top);
  topo->SetHeight(50);
  auto rotulo = [this](QWidget* pai, const std::string& nome, const std::string& texto, int x, int y, int w = 140) {
    auto* l = new ui::Label(this, nome, pai);
    l->SetCaption(texto);
    l->SetBounds(x, y, w, 14);
    return l;
  };
  // The names passed here are what Liga searches for later. An edit renamed in only one of the two
  // places would stay without a field.
  auto edit = [this](QWidget* pai, const std::string& nome, int x, int y, int w) {
    auto* e = new ui::DBEdit(this, nome, pai);
    e->SetBounds(x, y, w, 21);
    return e;
  };
  auto botao = [this](QWidget* pai, const std::string& nome, int x, int y) {
    auto* b = new ui::SpeedButton(this, nome, pai);
    b->SetCaption("...");
    b->SetBounds(x, y, 22, 21);
    return b;
  };
  rotulo(topo, "lbCodigo", "Propriedade Rural", 8, 4);
  edtCodigo = edit(topo, "edtCodigo", 8, 20, 100);
  edtCodigo->SetReadOnly(true);
  rotulo(topo, "lbNome", "Nome", 120, 4);
  edtNome = edit(topo, "edtNome", 120, 20, 420);
  edtNome->SetCharCase(ui::CharCase::Upper);
  PageControl1 = new ui::PageControl(this, "PageControl1", this);
  PageControl1->SetAlign(ui::Align::Client);
  auto aba = [this](const std::string& nome, const std::string& titulo) {
    auto* t = new ui::TabSheet(this, nome, PageControl1);
    t->SetCaption(titulo);
    return t;
  };
  tsGeral = aba("tsGeral", "Geral");
  tsDadosTecnicos = aba("tsDadosTecnicos", "Dados Técnicos");
  tsArrendatario = aba("tsArrendatario", "Arrendatário");
  tsMatriculas = aba("tsMatriculas", "Matrículas");
  tsCultura = aba("tsCultura", "Cultura");
  tsTalhao = aba("tsTalhao", "Talhão");
  tsProfissionais = aba("tsProfissionais", "Profissionais");
  tsSocios = aba("tsSocios", "Sócios");

  // Geral
  QWidget* g = tsGeral;
  rotulo(g, "lbCEP", "CEP", 8, 8);
  DBEdit7 = edit(g, "DBEdit7", 8, 24, 90);
  b_cep = botao(g, "b_cep", 100, 24);
  b_cep->SetHint("Consulta CEP");
  rotulo(g, "lbEndereco", "Endereço", 130, 8);
  edit(g, "edtEndereco", 130, 24, 380)->SetCharCase(ui::CharCase::Upper);
  rotulo(g, "lbComplemento", "Complemento", 520, 8);
  edit(g, "edtComplemento", 520, 24, 220);
  rotulo(g, "lbCidade", "Cidade", 8, 52);
  edit(g, "edtCidade", 8, 68, 240)->SetCharCase(ui::CharCase::Upper);
  rotulo(g, "lbUF", "UF", 256, 52, 40);
  edtUF = edit(g, "edtUF", 256, 68, 40);
  edtUF->SetCharCase(ui::CharCase::Upper);
  b_UF = botao(g, "b_UF", 298, 68);
  auto* descEstado = new ui::DBText(this, "lbDescEstado", g);
  descEstado->SetBounds(324, 72, 150, 14);
  rotulo(g, "lbFone", "Fone", 480, 52);
  edit(g, "edtFone", 480, 68, 120);
  rotulo(g, "lbCelular", "Celular", 610, 52);
  edit(g, "edtCelular", 610, 68, 130);
  rotulo(g, "lbInscricao", "Inscrição Estadual", 8, 96);
  edit(g, "edtInscricao", 8, 112, 160);
  rgTipoPosse = new ui::DBRadioGroup(this, "rgTipoPosse", g);
  rgTipoPosse->SetCaption("Tipo Posse");
  rgTipoPosse->SetItems({"Proprietário", "Arrendatário"});
  // The order matters: index 0 stands for P and index 1 for A. rgTipoPosseClick tests the index
  // and FormShow tests the letter, so both must follow a change made here.
  rgTipoPosse->Values = {"P", "A"};
  rgTipoPosse->SetColumns(2);
  rgTipoPosse->SetBounds(180, 92, 260, 52);
  lbPostoColeta = rotulo(g, "lbPostoColeta", "Código Posto Coleta", 450, 96);
  edtPostoColeta = edit(g, "edtPostoColeta", 450, 112, 70);
  b_posto_coleta = botao(g, "b_posto_coleta", 522, 112);
  lbNomePosto = new ui::DBText(this, "lbNomePosto", g);
  lbNomePosto->SetBounds(548, 116, 190, 14);
  auto* gbCartorio = new ui::GroupBox(this, "gbCartorio", g);
  gbCartorio->SetCaption("Cartório");
  gbCartorio->SetBounds(8, 152, 732, 70);
  rotulo(gbCartorio, "lbCartorio", "Cartório", 8, 18);
  edit(gbCartorio, "edtCartorio", 8, 34, 240)->SetCharCase(ui::CharCase::Upper);
  rotulo(gbCartorio, "lbCidadeCartorio", "Cidade Cartório", 256, 18);
  edit(gbCartorio, "edtCidadeCartorio", 256, 34, 170)->SetCharCase(ui::CharCase::Upper);
  rotulo(gbCartorio, "lbUFCartorio", "UF Cartório", 444, 18, 80);
  edtUFCartorio = edit(gbCartorio, "edtUFCartorio", 444, 34, 40);
  edtUFCartorio->SetCharCase(ui::CharCase::Upper);
  b_UFCartorio = botao(gbCartorio, "b_UFCartorio", 486, 34);
  auto* descEstadoCartorio = new ui::DBText(this, "lbDescEstadoCartorio", gbCartorio);
  descEstadoCartorio->SetBounds(512, 38, 118, 14);
  rotulo(gbCartorio, "lbFoneCartorio", "Fone Cartório", 634, 18, 90);
  edit(gbCartorio, "edtFoneCartorio", 634, 34, 90);

  // Dados Técnicos
  QWidget* t = tsDadosTecnicos;
  rotulo(t, "lbAreaTotal", "Área Total", 8, 8);
  edit(t, "edtAreaTotal", 8, 24, 100);
  rotulo(t, "lbUnidadeArea", "Unidade Área", 120, 8);
  edtUnidadeArea = edit(t, "edtUnidadeArea", 120, 24, 60);
  b_UnidadeArea = botao(t, "b_UnidadeArea", 182, 24);
  auto* descUnidadeArea = new ui::DBText(this, "lbDescUnidadeArea", t);
  descUnidadeArea->SetBounds(208, 28, 160, 14);
  rotulo(t, "lbAreaPropria", "Área Própria", 380, 8);
  edit(t, "edtAreaPropria", 380, 24, 100);
  rotulo(t, "lbAreaArrendada", "Área Arrendada", 490, 8);
  edit(t, "edtAreaArrendada", 490, 24, 100);
  rotulo(t, "lbCoordenada", "Coordenada Geo-Referenciada", 8, 52, 200);
  edit(t, "edtCoordenada", 8, 68, 300);
  rotulo(t, "lbProdutividade", "Produtividade", 320, 52);
  edit(t, "edtProdutividade", 320, 68, 100);
  rotulo(t, "lbUnidadeProdutividade", "Unidade Produtividade", 430, 52);
  edtUnidadeProducao = edit(t, "edtUnidadeProducao", 430, 68, 60);
  b_UnidadeProducao = botao(t, "b_UnidadeProducao", 492, 68);
  auto* descUnidadeProd = new ui::DBText(this, "lbDescUnidadeProdutividade", t);
  descUnidadeProd->SetBounds(518, 72, 200, 14);
  rotulo(t, "lbNivelTecnologico", "Nível Tecnológico", 8, 96);
  edit(t, "edtNivelTecnologico", 8, 112, 200);
  auto* plantio = new ui::DBCheckBox(this, "cbPlantioDireto", t);
  plantio->SetCaption("Plantio Direto");
  plantio->SetBounds(220, 114, 140, 18);
  auto* gbPrecisao = new ui::GroupBox(this, "gbAgriculturaPrecisao", t);
  gbPrecisao->SetCaption("Agricultura Precisão");
  gbPrecisao->SetBounds(8, 142, 732, 56);
  auto* possui = new ui::DBCheckBox(this, "cbPossuiAgriculturaPrecisao", gbPrecisao);
  possui->SetCaption("Possui Agricultura Precisão");
  possui->SetBounds(8, 24, 220, 18);
  edit(gbPrecisao, "edtAgriculturaPrecisao", 240, 22, 480)->SetCharCase(ui::CharCase::Upper);
  rotulo(t, "lbProdutosUsados", " Produtos Anteriormente Aplicados ", 8, 206, 300);
  auto* produtos = new ui::DBMemo(this, "memoProdutosUsados", t);
  produtos->SetBounds(8, 222, 732, 180);

  // Profissionais
  QWidget* pf = tsProfissionais;
  struct Grupo {
    const char* nome;
    const char* titulo;
    std::vector<std::pair<const char*, const char*>> campos;
  };
  // The control names are made from the column names, so FONE_COMPRADOR gives edtFONE_COMPRADOR,
  // the name Liga looks up. A column added to this table needs its pair there as well.
  const Grupo grupos[] = {
      {"gbAgronomo", "Agrônomo",
       {{"AGRONOMO", "Agronomo"}, {"FONE_AGRONOMO", "Fone Agronomo"}, {"CELULAR_AGRONOMO", "Celular Agronomo"},
        {"CONTATO_AGRONOMO", "Contato Agronomo"}}},
      {"gbResponsavel", "Responsável Técnico",
       {{"RESPONSAVEL_TECNICO", "Nome"}, {"FONE_RESPONSAVEL_TECNICO", "Fone Responsável Técnico"}}},
      {"gbAdministrador", "Administrador", {{"ADMINISTRADOR", "Nome"}, {"FONE_ADMINISTRADOR", "Fone"}}},
      {"gbComprador", "Comprador", {{"COMPRADOR", "Nome"}, {"FONE_COMPRADOR", "Fone"}}}};
  int y = 8;
  std::vector<std::pair<ui::DBEdit*, const char*>> profissionais;
  for (const auto& gr : grupos) {
    auto* gb = new ui::GroupBox(this, gr.nome, pf);
    gb->SetCaption(gr.titulo);
    gb->SetBounds(8, y, 732, 64);
    int x = 8;
    for (const auto& [campo, titulo] : gr.campos) {
      // Phone and mobile columns get a width of 140 and the others 260, with a gap of 10. In the
      // Responsável Técnico box the name starts at 8 and the phone at 8 + 260 + 10 = 278.
      const int w = std::string(campo).find("FONE") != std::string::npos ||
                            std::string(campo).find("CELULAR") != std::string::npos
                        ? 140
                        : 260;
      rotulo(gb, std::string("lb") + campo, titulo, x, 18, w);
      auto* e = edit(gb, std::string("edt") + campo, x, 34, w);
      profissionais.push_back({e, campo});
      x += w + 10;
    }
    // Each box is 64 high, so a step of 72 leaves a gap of 8 and puts the tops at 8, 80, 152 and
    // 224.
    y += 72;
  }

  // Child grids with their buttons.
  auto lista = [this](ui::TabSheet* tab, const std::string& nome, db::DataSource* ds,
                      const std::vector<std::pair<const char*, const char*>>& colunas) {
    // The result carries the three buttons and the grid, still without click handlers. liga adds
    // those further down, once the child dialogs exist.
    Lista l;
    auto b = [&](const std::string& n, const char* legenda, int x) {
      auto* sb = new ui::SpeedButton(this, n + nome, tab);
      sb->SetCaption(legenda);
      sb->SetBounds(x, 6, 90, 24);
      return sb;
    };
    l.adiciona = b("B_Adiciona", "Adiciona", 8);
    l.modifica = b("B_Modifica", "Modifica", 102);
    l.exclui = b("B_Exclui", "Exclui", 196);
    l.grade = new ui::GridTableView(this, "grd" + nome, tab);
    l.grade->SetBounds(8, 36, 732, 390);
    for (const auto& [campo, titulo] : colunas) {
      auto* c = new ui::GridColumn(this, l.grade->Name() + campo, l.grade, campo);
      c->SetCaption(titulo);
      c->SetWidth(150);
    }
    l.grade->SetDataSource(ds);
    // The grid takes no typing, so changes go through the buttons and their dialogs, where the
    // property can be stored first.
    l.grade->SetReadOnly(true);
    return l;
  };
  Arrendatarios = lista(tsArrendatario, "Arrendatario", &DS_Arrendatario,
                        {{"NUMERO_REGISTRO", "Número do Registro"}, {"NOME_PROPRIETARIO_ARRENDATARIO", "Nome"},
                         {"VALIDADE_CONTRATO", "Validade"}, {"DATA_VENCIMENTO", "Vencimento"},
                         {"VALOR_CUSTO_CONTRATO", "Valor do Contrato"}});
  Matriculas = lista(tsMatriculas, "Matricula", &DS_Matricula,
                     {{"NUMERO_MATRICULA", "Número da Matrícula"}, {"AREA_PLANTADA", "Área Plantada"},
                      {"AREA_TOTAL", "Área Total"}});
  Culturas = lista(tsCultura, "Cultura", &DS_CulturaSafra,
                   {{"DESCRICAO_CULTURA", "Descrição Cultura"}, {"DESCRICAO_VARIEDADE", "Descrição Variedade"},
                    {"AREA_PLANTIO", "Área Plantio"}, {"UNIDADE_PLANTIO", "Unidade Plantio"},
                    {"SAFRA_SAFRINHA", "Safra / Safrinha"}});
  Talhoes = lista(tsTalhao, "Talhao", &DS_Talhao,
                  {{"NOME", "Nome"}, {"AREA", "Área"}, {"UNIDADE_AREA", "Unidade Área"},
                   {"COORDENADA_GEO_REFERENCIADA", "Coordenada Geo Referenciada"}});
  Socios = lista(tsSocios, "Socio", &DS_Socios,
                 {{"NOME", "Nome"}, {"DOCUMENTO", "Documento"}, {"PERCENTUAL_CAPITAL", "Percentual do Capital"}});
  rotulo(tsSocios, "lbNomeGrupo", "Nome Grupo", 8, 434);
  edit(tsSocios, "edtNomeGrupo", 8, 450, 400)->SetCharCase(ui::CharCase::Upper);

  // --- child dialogs (owned by the application, freed with this dialog) ---
  ui::Application* app = GetApplication();
  // Each child dialog is bound to a query that is a member of this form, so it must not outlive
  // the form; the destructor takes care of that.
  F_Matricula = ui::Form::Create<TF_PropriedadeRuralDetalheMatricula>(app);
  F_Matricula->Liga(Q_Matricula);
  F_Socio = ui::Form::Create<TF_PropriedadeRuralSocioDetalhe>(app);
  F_Socio->Liga(Q_Socios);
  F_Arrendatario = ui::Form::Create<TF_PropriedadeRuralDetalheArrendatario>(app);
  F_Arrendatario->Liga(Q_Arrendatario);
  F_Cultura = ui::Form::Create<TF_PropriedadeRuralCulturaDetalhe>(app);
  F_Cultura->Liga(Q_CulturaSafra);
  F_Talhao = ui::Form::Create<TF_PropriedadeRuralTalhaoDetalhe>(app);
  F_Talhao->Liga(Q_Talhao);

  // When the property is stored first: a new one for most lists, also a changed one for registrations.
  auto liga = [this](Lista& l, TDetailGridBase* dialogo, db::Query& q, bool modificaGrava, bool tambemAlterada) {
    // modificaGrava makes Modifica store the property too, and tambemAlterada extends storing to a
    // property in Edit. For crops, plots and partners (false, false) only Adiciona stores, and
    // only a new property. For tenancies (true, false) Modifica stores a new one as well. For
    // registrations (true, true) both buttons store a new or an edited property.
    l.adiciona->OnClick = [this, dialogo, &q, tambemAlterada](ui::Component*) {
      // The property goes first because the child row refers to it by ID_PROPRIEDADE_RURAL; the
      // other way round, the child could be written before its parent exists.
      GravaPropriedade(tambemAlterada);
      dialogo->NovoRegistro(q);
    };
    l.modifica->OnClick = [this, dialogo, &q, modificaGrava, tambemAlterada](ui::Component*) {
      // Tested before the store, so a click on an empty list does not write the property for
      // nothing.
      if (q.IsEmpty()) return;
      if (modificaGrava) GravaPropriedade(tambemAlterada);
      dialogo->AlteraRegistro(q);
    };
    l.exclui->OnClick = [dialogo, &q](ui::Component*) {
      if (q.IsEmpty()) return;
      static_cast<TF_DetailGrid5*>(dialogo)->ExcluiRegistro(q, true, 0);
    };
    // The handler keeps a reference to l, so liga must be given the form's own Lista members and
    // not a temporary one. Double click acts as Modifica and does nothing while that button is
    // disabled.
    l.grade->OnDblClick = [&l](ui::Component*) {
      if (l.modifica->Enabled()) l.modifica->Click();
    };
    l.grade->OnTitleClick = [this](ui::GridView*, ui::GridColumn* c) {
      ui::Dispatch(this, [this, c] { CliqueTitulo(c); });
    };
  };
  liga(Culturas, F_Cultura, Q_CulturaSafra, false, false);
  liga(Talhoes, F_Talhao, Q_Talhao, false, false);
  liga(Socios, F_Socio, Q_Socios, false, false);
  liga(Arrendatarios, F_Arrendatario, Q_Arrendatario, true, false);
  liga(Matriculas, F_Matricula, Q_Matricula, true, true);

  // Searches: each writes the chosen code and runs the edit's exit.
  auto pesquisa = [this](ui::SpeedButton* b, ui::DBEdit* e, const char* campo, std::string sql, int resultado) {
    // resultado is the position of the code in the SELECT: 1 for states, where uf comes first, and
    // 2 for units, where the description comes first. A null result means no choice was made and
    // leaves the record as it was.
    b->OnClick = [this, e, campo, sql, resultado](ui::Component*) {
      if (!MainTable) return;
      const db::Value v = PesquisaGlobal5(GetApplication()).Open(sql, resultado, 1, 1, pgSingle, "");
      if (v.IsNull()) return;
      // A field can be written only while editing, so a browsed record enters Edit here; one in
      // Insert stays there.
      if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
      MainTable->FieldByName(campo).SetValue(v);
      // The value was set by code, so the exit handler is called by hand to refresh what depends
      // on it. It is read at click time, which allows the exits to be attached after the searches.
      if (e->OnExit) e->OnExit(e);
    };
    e->OnKeyDown = [this, b](ui::Component*, int& key, int) {
      if (key != Qt::Key_F3) return;
      key = 0;
      // F3 runs the OnClick the button holds when the key is pressed. For the postal code that is
      // the wrapped handler assigned further down, not the one set above.
      ui::Dispatch(this, [b] { b->OnClick(b); });
    };
  };
  const std::string estados = "Select uf \"Código\", Nome \"Descrição\" from TALVO_Mat.Estado";
  const std::string unidades =
      "SELECT descricao \"Descrição Unidade Medida\",        codigo_unidade_medida \"Unidade Medida\"   FROM "
      "TALVO_MAT.UNIDADE_MEDIDA ";
  pesquisa(b_UF, edtUF, "UF", estados, 1);
  pesquisa(b_UFCartorio, edtUFCartorio, "UF_CARTORIO", estados, 1);
  pesquisa(b_UnidadeArea, edtUnidadeArea, "UNIDADE_AREA", unidades, 2);
  pesquisa(b_UnidadeProducao, edtUnidadeProducao, "UNIDADE_PRODUTIVIDADE", unidades, 2);
  pesquisa(b_posto_coleta, edtPostoColeta, "CODIGO_POSTO_COLETA",
           "Select Codigo_Posto_Coleta \"Código Posto Coleta\", Nome_Posto \"Descrição\" from TALVO_Agr.Posto_Coleta", 1);
  pesquisa(b_cep, DBEdit7, "CEP",
           "SELECT CEP.CEP \"CEP\", CEP.LOGRADOURO \"Logradouro\", C.DESCRICAO \"Cidade\", C.UF \"Estado\""
           " FROM TALVO_FIN.CEP CEP, TALVO_FIN.CIDADE C WHERE CEP.CODIGO_CIDADE = C.ID_CIDADE",
           1);
  // Descriptions beside the codes.
  auto descreve = [this](ui::DBEdit* e, const char* campo, const char* destino, const char* sql) {
    // Looks up the text for the code just left and writes it to the field destino. MAX returns one
    // row even when no code matches, so an unknown code clears the old description instead of
    // leaving it beside the new code. The SQL must call its parameter C.
    e->OnExit = [this, campo, destino, sql](ui::Component*) {
      if (!Editando(MainTable)) return;
      MainTable->FieldByName(destino).SetValue(
          Sessao().QueryValue(sql, {{"C", MainTable->FieldByName(campo).Value()}}));
    };
  };
  descreve(edtUF, "UF", "DESC_ESTADO", "SELECT MAX(NOME) FROM TALVO_MAT.ESTADO WHERE UF = :C");
  descreve(edtUFCartorio, "UF_CARTORIO", "DESC_ESTADO_CARTORIO", "SELECT MAX(NOME) FROM TALVO_MAT.ESTADO WHERE UF = :C");
  descreve(edtUnidadeArea, "UNIDADE_AREA", "DESC_UNIDADE_AREA",
           "SELECT MAX(DESCRICAO) FROM TALVO_MAT.UNIDADE_MEDIDA WHERE CODIGO_UNIDADE_MEDIDA = :C");
  descreve(edtUnidadeProducao, "UNIDADE_PRODUTIVIDADE", "DESC_UNIDADE_PRODUTIVIDADE",
           "SELECT MAX(DESCRICAO) FROM TALVO_MAT.UNIDADE_MEDIDA WHERE CODIGO_UNIDADE_MEDIDA = :C");
  descreve(edtPostoColeta, "CODIGO_POSTO_COLETA", "NOME_POSTO",
           "SELECT MAX(NOME_POSTO) FROM TALVO_AGR.POSTO_COLETA WHERE CODIGO_POSTO_COLETA = :C");
  DBEdit7->OnExit = ui::Handler(this, &TF_PropriedadeRuralDetalhe::DBEdit7Exit);
  // The postal-code search also fills the state's description, chosen or not.
  auto cepBase = b_cep->OnClick;
  // The search handler has to be copied before this assignment, otherwise the new one would call
  // itself. A chosen code runs DBEdit7Exit, which sets UF but not DESC_ESTADO, so the exit of
  // edtUF is run to fill that in.
  b_cep->OnClick = [this, cepBase](ui::Component* s) {
    cepBase(s);
    if (edtUF->OnExit) edtUF->OnExit(edtUF);
  };
  rgTipoPosse->OnClick = ui::Handler(this, &TF_PropriedadeRuralDetalhe::rgTipoPosseClick);
  auto mostraBase = OnShow;
  // The base's show handler runs first and FormShow after it; replacing OnShow outright would lose
  // the base step.
  OnShow = [this, mostraBase](ui::Component* s) {
    if (mostraBase) mostraBase(s);
    FormShow(s);
  };
  FirstTabField = edtNome;
  (void)profissionais;
  (void)descEstado;
  (void)descEstadoCartorio;
  (void)descUnidadeArea;
  (void)descUnidadeProd;
  (void)plantio;
  (void)possui;
  (void)produtos;
}

// The body runs before the members are destroyed, so the child dialogs go while the queries they
// were bound to still exist. Without this they would remain with the application after the form is
// gone.
TF_PropriedadeRuralDetalhe::~TF_PropriedadeRuralDetalhe() {
  for (ui::Component* f : std::initializer_list<ui::Component*>{F_Matricula, F_Socio, F_Arrendatario, F_Cultura, F_Talhao})
    if (f) ui::Free(f);
}

// Connects the controls to the property's query by component name. FormShow calls it on each show,
// and it returns at once if that query is already connected, so the lookups by name run only when
// the dataset changes.
void TF_PropriedadeRuralDetalhe::Liga(db::Query& q) {
  if (DS_Propriedade.GetDataSet() == &q) return;
  DS_Propriedade.SetDataSet(&q);
  const std::pair<const char*, const char*> campos[] = {
      {"edtCodigo", "CODIGO_PROPRIEDADE_RURAL"}, {"edtNome", "NOME"}, {"DBEdit7", "CEP"}, {"edtEndereco", "ENDERECO"},
      {"edtComplemento", "COMPLEMENTO"}, {"edtCidade", "CIDADE"}, {"edtUF", "UF"}, {"edtFone", "FONE"},
      {"edtCelular", "CELULAR"}, {"edtInscricao", "INSCRICAO_ESTADUAL"}, {"edtPostoColeta", "CODIGO_POSTO_COLETA"},
      {"edtCartorio", "CARTORIO"}, {"edtCidadeCartorio", "CIDADE_CARTORIO"}, {"edtUFCartorio", "UF_CARTORIO"},
      {"edtFoneCartorio", "FONE_CARTORIO"}, {"edtAreaTotal", "AREA_TOTAL"}, {"edtUnidadeArea", "UNIDADE_AREA"},
      {"edtAreaPropria", "AREA_PROPRIA"}, {"edtAreaArrendada", "AREA_ARRENDADA"},
      {"edtCoordenada", "COORDENADA_GEO_REFERENCIADA"}, {"edtProdutividade", "PRODUTIVIDADE"},
      {"edtUnidadeProducao", "UNIDADE_PRODUTIVIDADE"}, {"edtNivelTecnologico", "NIVEL_TECNOLOGICO"},
      {"edtAgriculturaPrecisao", "AGRICULTURA_PRECISAO"}, {"edtNomeGrupo", "NOME_GRUPO"},
      {"edtAGRONOMO", "AGRONOMO"}, {"edtFONE_AGRONOMO", "FONE_AGRONOMO"}, {"edtCELULAR_AGRONOMO", "CELULAR_AGRONOMO"},
      {"edtCONTATO_AGRONOMO", "CONTATO_AGRONOMO"}, {"edtRESPONSAVEL_TECNICO", "RESPONSAVEL_TECNICO"},
      {"edtFONE_RESPONSAVEL_TECNICO", "FONE_RESPONSAVEL_TECNICO"}, {"edtADMINISTRADOR", "ADMINISTRADOR"},
      {"edtFONE_ADMINISTRADOR", "FONE_ADMINISTRADOR"}, {"edtCOMPRADOR", "COMPRADOR"},
      {"edtFONE_COMPRADOR", "FONE_COMPRADOR"}};
  // A name that is not found, or that belongs to another kind of control, is passed over without a
  // message and the control stays empty. The names must match the constructor's exactly, including
  // case, as in edtFONE_AGRONOMO.
  for (const auto& [nome, campo] : campos)
    if (auto* e = dynamic_cast<ui::DBEdit*>(FindComponent(nome))) e->SetField(ui::BindField(&DS_Propriedade, campo));
  const std::pair<const char*, const char*> textos[] = {{"lbDescEstado", "DESC_ESTADO"},
                                                        {"lbDescEstadoCartorio", "DESC_ESTADO_CARTORIO"},
                                                        {"lbDescUnidadeArea", "DESC_UNIDADE_AREA"},
                                                        {"lbDescUnidadeProdutividade", "DESC_UNIDADE_PRODUTIVIDADE"},
                                                        {"lbNomePosto", "NOME_POSTO"}};
  for (const auto& [nome, campo] : textos)
    if (auto* t = dynamic_cast<ui::DBText*>(FindComponent(nome))) t->SetField(ui::BindField(&DS_Propriedade, campo));
  rgTipoPosse->SetField(ui::BindField(&DS_Propriedade, "TIPO_POSSE"));
  // The cast results in these last bindings are used directly, so the three components must exist
  // under these names and with these types.
  dynamic_cast<ui::DBCheckBox*>(FindComponent("cbPlantioDireto"))->SetField(ui::BindField(&DS_Propriedade, "PLANTIO_DIRETO"));
  dynamic_cast<ui::DBCheckBox*>(FindComponent("cbPossuiAgriculturaPrecisao"))
      ->SetField(ui::BindField(&DS_Propriedade, "POSSUI_AGRICULTURA_PRECISAO"));
  dynamic_cast<ui::DBMemo*>(FindComponent("memoProdutosUsados"))->SetField(ui::BindField(&DS_Propriedade, "PRODUTOS_USADOS"));
}

// Opens the child lists again for the property now in MainTable. Each query is closed first so
// that it runs with the new key. Without a MainTable the key is null, which equals no row, and the
// lists come up empty.
void TF_PropriedadeRuralDetalhe::AbreFilhos() {
  const db::Value id = MainTable ? MainTable->FieldByName("ID_PROPRIEDADE_RURAL").Value() : db::Value();
  for (db::Query* q : {&Q_CulturaSafra, &Q_Talhao, &Q_Socios, &Q_Arrendatario, &Q_Matricula}) {
    q->Close();
    q->ParamByName("ID_PROPRIEDADE_RURAL").SetValue(id);
    q->Open();
  }
}

// Prepares the dialog for the record that MainTable holds at this moment; without a dataset it
// changes nothing. The binding comes first, and the lists, tabs and buttons are then set from the
// record's values and state.
void TF_PropriedadeRuralDetalhe::FormShow(ui::Component*) {
  if (!MainTable) return;
  Liga(*MainTable);
  // Each show starts on the first page, whichever page was open last time.
  PageControl1->SetActivePage(tsGeral);
  AbreFilhos();
  // The tenancy page is offered only for a property held as a tenant, stored as A. The type of
  // holding can be chosen only if the record is a new one when the dialog is shown.
  tsArrendatario->SetTabVisible(MainTable->FieldByName("TIPO_POSSE").AsString() == "A");
  rgTipoPosse->SetEnabled(MainTable->State() == db::DataSetState::Insert);
  // The collection post controls are shown only when the current company's line of business is
  // AGRI.
  const bool agri = RamoAtividadeEmpresa(static_cast<double>(EmpresaAtual())) == "AGRI";
  for (ui::Control* c : std::initializer_list<ui::Control*>{lbPostoColeta, edtPostoColeta, b_posto_coleta, lbNomePosto})
    c->SetVisible(agri);
}

// Keeps the tenancy page in step with the choice while the user changes it; FormShow does the same
// from the stored letter.
void TF_PropriedadeRuralDetalhe::rgTipoPosseClick(ui::Component*) {
  tsArrendatario->SetTabVisible(rgTipoPosse->ItemIndex() == 1);
}

// Stores the property ahead of a child row and returns it to editing. A new property is stored
// whatever the argument says, an edited one only when tambemAlterada is true, and a browsed one is
// left alone. After the first store a new property is in Edit, so further calls with false do
// nothing.
void TF_PropriedadeRuralDetalhe::GravaPropriedade(bool tambemAlterada) {
  if (!MainTable) return;
  const auto s = MainTable->State();
  if (s != db::DataSetState::Insert && !(tambemAlterada && s == db::DataSetState::Edit)) return;
  // Pending exit handlers run before the save, so that a value still being typed and its lookups
  // are part of what is stored.
  ExecutaOnExit();
  Grava();
  // The save ends the editing state, and the user is still in the dialog, so editing is opened
  // again.
  MainTable->Edit();
}

// Fills the address from the postal code when the edit is left or a search result is taken.
// Outside editing, or with an empty code, it does nothing. The left join still finds a postal code
// that has no matching city; city and state are then set to null.
void TF_PropriedadeRuralDetalhe::DBEdit7Exit(ui::Component*) {
  if (!Editando(MainTable)) return;
  const db::Value cep = MainTable->FieldByName("CEP").Value();
  if (cep.IsNull() || cep.AsString().empty()) return;
  auto q = Sessao().Prepare(
      "SELECT CEP.LOGRADOURO, C.DESCRICAO, C.UF FROM TALVO_FIN.CEP CEP LEFT JOIN TALVO_FIN.CIDADE C"
      " ON C.ID_CIDADE = CEP.CODIGO_CIDADE WHERE CEP.CEP = :CEP");
  q.Bind("CEP", cep);
  // An unknown code shows the message and aborts, so the address fields keep their values and the
  // steps that would follow the exit do not run.
  if (!q.Step()) {
    ui::MessageDlg("Cep inexistente no cadastro!", ui::mtError, ui::mbOK);
    ui::Abort();
  }
  // A street already typed is kept, since the user may have added the number or other details.
  // City and state are replaced each time, as they follow from the postal code.
  if (MainTable->FieldByName("ENDERECO").AsString().empty()) MainTable->FieldByName("ENDERECO").SetValue(q.Column(0));
  MainTable->FieldByName("CIDADE").SetValue(q.Column(1));
  MainTable->FieldByName("UF").SetValue(q.Column(2));
}
