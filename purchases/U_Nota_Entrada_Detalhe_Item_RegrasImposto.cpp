/*
 * Shows three purchase tax rules side by side, one each for ICMS, IPI and PIS/COFINS, found by
 * their ids. A caller gets the single shared window from CriaRegrasImpostoEntrada and calls
 * ChamaTela, which stores the ids and shows it modally. Showing it triggers FormShow, which
 * reopens the three queries with those ids, and each open applies the display formats again. The
 * window is kept between calls, so the ids and the database session are set anew each time.
 * FormResize divides the width among the three panels.
 */
#include "purchases/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"

#include <QColor>
#include <algorithm>
#include <initializer_list>
#include <string>

#include "foundation/U_Datamodule_Library.h"
#include "platform/ui/Application.h"

// Null means that no window exists. CriaRegrasImpostoEntrada fills it and the destructor clears
// it.
TF_Nota_Entrada_Detalhe_Item_RegrasImposto* F_Nota_Entrada_Detalhe_Item_RegrasImposto = nullptr;

namespace {

// The category is an inner join, so a rule appears only if its category exists, while the NCM is
// optional. Codes are turned into text here: an unknown nature or classification gives an empty
// text, and for the calculation form only 'D' reads as double base, with any other value, null
// included, reading as single base.
const char* const kSqlIcms =
    "SELECT /*PRG #1757*/ 0 SELECIONADO, R.ID_PARAMETRO_IMP_ENT_ICMS, R.SEQUENCIAL_CATEGORIA_ENTRADA,"
    "       C.DESCRICAO DESCRICAO_CATEGORIA_ENTRADA, R.UF_ORIGEM, R.UF_DESTINO, R.NATUREZA_ESTABELECIMENTO,"
    "       CASE R.NATUREZA_ESTABELECIMENTO WHEN 1 THEN 'Distribuidor' WHEN 2 THEN 'Fabricante'"
    "            WHEN 3 THEN 'Operador Logístico' WHEN 4 THEN 'Importador' ELSE '' END DESCRICAO_NATUREZA,"
    "       R.ENQUADRAMENTO_ESTABELECIMENTO,"
    "       CASE R.ENQUADRAMENTO_ESTABELECIMENTO WHEN 1 THEN 'Consumidor' WHEN 2 THEN 'Simples Nacional'"
    "            ELSE '' END DESCRICAO_ENQUADRAMENTO,"
    "       R.ID_CLASSIFICACAO_FISCAL, CF.CODIGO_NCM, R.DATA_INICIAL, R.DATA_FINAL, R.CODIGO_NATUREZA_OPERACAO,"
    "       R.CODIGO_SITUACAO_TRIBUTARIA, R.ALIQUOTA, R.ALIQUOTA_REDUCAO, R.PERC_ST_INTERNO, R.PERC_ST_MVA,"
    "       R.PERC_ST_REDUCAO, R.ALIQUOTA_DIFERIMENTO, R.USUARIO_CRIACAO, R.DATA_CRIACAO, R.USUARIO_ALTERACAO,"
    "       R.DATA_ALTERACAO, R.ALIQUOTA_ORIGEM, R.ALIQUOTA_ICMS_INTERNO, R.ALIQUOTA_DIFERENCIAL,"
    "       R.DIFAL_FORMA_CALCULO,"
    "       CASE WHEN R.DIFAL_FORMA_CALCULO = 'D' THEN 'Base Dupla (Por Dentro)' ELSE 'Base Única (Por Fora)' END"
    "       DESCRICAO_DIFAL_FORMA_CALCULO"
    "  FROM TALVO_FIS.PARAMETRO_IMP_ENT_ICMS R"
    "  JOIN TALVO_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_ENTRADA = R.SEQUENCIAL_CATEGORIA_ENTRADA"
    "  LEFT JOIN TALVO_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = R.ID_CLASSIFICACAO_FISCAL"
    " WHERE R.ID_PARAMETRO_IMP_ENT_ICMS = :id_parametro_imp_ent_icms";
// The supplier is a left join, so a rule that names none is still returned, with CGC and
// RAZAO_SOCIAL null.
const char* const kSqlIpi =
    "SELECT /*PRG #1757*/ 0 SELECIONADO, R.ID_PARAMETRO_IMP_ENT_IPI, R.SEQUENCIAL_CATEGORIA_ENTRADA,"
    "       C.DESCRICAO DESCRICAO_CATEGORIA_ENTRADA, R.ID_ENTIDADE, F.CGC, F.RAZAO_SOCIAL,"
    "       R.ID_CLASSIFICACAO_FISCAL, CF.CODIGO_NCM, R.DATA_INICIAL, R.DATA_FINAL, R.CODIGO_SITUACAO_TRIBUTARIA,"
    "       R.ALIQUOTA, R.USUARIO_CRIACAO, R.DATA_CRIACAO, R.USUARIO_ALTERACAO, R.DATA_ALTERACAO"
    "  FROM TALVO_FIS.PARAMETRO_IMP_ENT_IPI R"
    "  JOIN TALVO_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_ENTRADA = R.SEQUENCIAL_CATEGORIA_ENTRADA"
    "  LEFT JOIN TALVO_MAT.FORNECEDOR F ON F.ID_ENTIDADE = R.ID_ENTIDADE"
    "  LEFT JOIN TALVO_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = R.ID_CLASSIFICACAO_FISCAL"
    " WHERE R.ID_PARAMETRO_IMP_ENT_IPI = :id_parametro_imp_ent_ipi";
// ENQUADRAMENTO_ESTABELECIMENTO has a different code list here than in the ICMS rule: 1 is 'Pessoa
// Jurídica' here but 'Consumidor' there, and 2 is 'Pessoa Física' here but 'Simples Nacional'
// there. The two CASE expressions cannot be shared.
const char* const kSqlPisCofins =
    "SELECT /*PRG #1757*/ 0 SELECIONADO, R.ID_PARAMETRO_IMP_ENT_PISCOFINS, R.SEQUENCIAL_CATEGORIA_ENTRADA,"
    "       C.DESCRICAO DESCRICAO_CATEGORIA_ENTRADA, R.ID_ENTIDADE, F.CGC, F.RAZAO_SOCIAL,"
    "       R.ENQUADRAMENTO_ESTABELECIMENTO,"
    "       CASE R.ENQUADRAMENTO_ESTABELECIMENTO WHEN 1 THEN 'Pessoa Jurídica' WHEN 2 THEN 'Pessoa Física'"
    "            WHEN 3 THEN 'Consumidor Final' ELSE NULL END DESCRICAO_ENQUADRAMENTO,"
    "       R.ID_CLASSIFICACAO_FISCAL, CF.CODIGO_NCM, R.DATA_INICIAL, R.DATA_FINAL, R.CODIGO_BASE_CREDITO,"
    "       R.CODIGO_TIPO_CREDITO, R.CODIGO_SITUACAO_TRIBUTARIA, R.ALIQUOTA_PIS, R.ALIQUOTA_COFINS,"
    "       R.CREDITO_PRESUMIDO, R.USUARIO_CRIACAO, R.DATA_CRIACAO, R.USUARIO_ALTERACAO, R.DATA_ALTERACAO"
    "  FROM TALVO_FIS.PARAMETRO_IMP_ENT_PISCOFINS R"
    "  JOIN TALVO_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_ENTRADA = R.SEQUENCIAL_CATEGORIA_ENTRADA"
    "  LEFT JOIN TALVO_MAT.FORNECEDOR F ON F.ID_ENTIDADE = R.ID_ENTIDADE"
    "  LEFT JOIN TALVO_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = R.ID_CLASSIFICACAO_FISCAL"
    " WHERE R.ID_PARAMETRO_IMP_ENT_PISCOFINS = :id_parametro_imp_ent_piscofins";

// One line of a vertical grid: the caption and the column it shows. The column must be spelled as
// the SELECT returns it, alias included.
struct Linha {
  const char* titulo;
  const char* campo;
};

// Dates with their time; rates with two decimals.
void Formatos(db::DataSet& q, std::initializer_list<const char*> taxas) {
  // FindField gives null for a column the query does not have, so the same list can serve all
  // three queries.
  for (const char* campo : {"DATA_INICIAL", "DATA_FINAL", "DATA_CRIACAO", "DATA_ALTERACAO"})
    if (db::Field* f = q.FindField(campo)) f->DisplayFormat = "dd/mm/yyyy hh:mm";
  // The caller names its own rate columns, as they differ by tax. A rate of 7.5 is shown with two
  // decimals, as 7.50 in an English locale.
  for (const char* campo : taxas)
    if (db::Field* f = q.FindField(campo)) f->DisplayFormat = "#,0.00";
}

// Builds one rule's grid inside its group box, with the rows in the order of the list. The data
// source is attached last, once the rows exist. No position is given here; FormResize sets it.
ui::DBVerticalGrid* Grade(ui::Component* dono, const char* nome, ui::GroupBox* grupo, db::DataSource* fonte,
                          std::initializer_list<Linha> linhas) {
  auto* g = new ui::DBVerticalGrid(dono, nome, grupo);
  for (const Linha& l : linhas) g->AddRow(l.titulo, l.campo);
  g->SetCaptionWidth(145);
  g->SetDataSource(fonte);
  return g;
}

}  // namespace

// Builds the window without reading any rule; the queries are opened by FormShow, once the ids are
// known.
TF_Nota_Entrada_Detalhe_Item_RegrasImposto::TF_Nota_Entrada_Detalhe_Item_RegrasImposto(ui::Component* owner)
    : ui::Form(owner, "F_Nota_Entrada_Detalhe_Item_RegrasImposto") {
  SetCaption("Regras de Impostos de Entrada");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(1120, 560);
  for (db::Query* q : {&Q_ICMS, &Q_IPI, &Q_PISCOFINS}) q->SetDatabase(&DataModule_Library->Database1);
  Q_ICMS.SQL().SetText(kSqlIcms);
  Q_IPI.SQL().SetText(kSqlIpi);
  Q_PISCOFINS.SQL().SetText(kSqlPisCofins);
  // The formats belong to the fields, which are there only once the query is open, so they are
  // applied after each opening and not once here.
  Q_ICMS.AfterOpen = [](db::DataSet& q) {
    Formatos(q, {"ALIQUOTA", "ALIQUOTA_REDUCAO", "PERC_ST_INTERNO", "PERC_ST_MVA", "PERC_ST_REDUCAO",
                 "ALIQUOTA_DIFERIMENTO", "ALIQUOTA_DIFERENCIAL", "ALIQUOTA_ORIGEM", "ALIQUOTA_ICMS_INTERNO"});
  };
  Q_IPI.AfterOpen = [](db::DataSet& q) { Formatos(q, {"ALIQUOTA"}); };
  Q_PISCOFINS.AfterOpen = [](db::DataSet& q) { Formatos(q, {"ALIQUOTA_PIS", "ALIQUOTA_COFINS", "CREDITO_PRESUMIDO"}); };

  ToolBar1 = new ui::ToolBar(this, "ToolBar1", this);
  ToolBar1->SetAlign(ui::Align::Top);
  ToolBar1->SetColor(QColor(Qt::white));
  B_Sair = new ui::SpeedButton(this, "B_Sair", ToolBar1);
  B_Sair->SetCaption("&Sair");
  B_Sair->SetHint("Fechar a janela");
  B_Sair->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Item_RegrasImposto::B_SairClick);
  ToolBar1->ArrangeButtons();

  // Only the caption is set; the bounds come from FormResize, so that the three panels always
  // share the same measures.
  auto grupo = [this](const char* nome, const char* titulo) {
    auto* g = new ui::GroupBox(this, nome, this);
    g->SetCaption(titulo);
    return g;
  };
  gbICMS = grupo("gbICMS", " ICMS ");
  gbIPI = grupo("gbIPI", " IPI ");
  gbPISCOFINS = grupo("gbPISCOFINS", " PIS/COFINS ");
  // Nature, classification and calculation form are shown by their decoded descriptions, not by
  // the codes the query also returns.
  vgICMS = Grade(this, "vgICMS", gbICMS, &DS_ICMS,
                 {{"Código Regra", "ID_PARAMETRO_IMP_ENT_ICMS"},
                  {"Código Categoria", "SEQUENCIAL_CATEGORIA_ENTRADA"},
                  {"Categoria", "DESCRICAO_CATEGORIA_ENTRADA"},
                  {"UF Origem", "UF_ORIGEM"},
                  {"UF Destino", "UF_DESTINO"},
                  {"Natureza", "DESCRICAO_NATUREZA"},
                  {"Enquadramento", "DESCRICAO_ENQUADRAMENTO"},
                  {"NCM", "CODIGO_NCM"},
                  {"Data Inicial", "DATA_INICIAL"},
                  {"Data Final", "DATA_FINAL"},
                  {"CFOP", "CODIGO_NATUREZA_OPERACAO"},
                  {"CST", "CODIGO_SITUACAO_TRIBUTARIA"},
                  {"Alíquota", "ALIQUOTA"},
                  {"Redução", "ALIQUOTA_REDUCAO"},
                  {"ST Interna", "PERC_ST_INTERNO"},
                  {"ST MVA", "PERC_ST_MVA"},
                  {"ST Redução", "PERC_ST_REDUCAO"},
                  {"Alíquota Diferimento", "ALIQUOTA_DIFERIMENTO"},
                  {"Usuário Criação", "USUARIO_CRIACAO"},
                  {"Data Criação", "DATA_CRIACAO"},
                  {"Usuário Alteração", "USUARIO_ALTERACAO"},
                  {"Data Alteração", "DATA_ALTERACAO"},
                  {"Alíquota Origem", "ALIQUOTA_ORIGEM"},
                  {"Alíq. ICMS Interno", "ALIQUOTA_ICMS_INTERNO"},
                  {"Alíquota Diferencial", "ALIQUOTA_DIFERENCIAL"},
                  {"Forma Cálculo", "DESCRICAO_DIFAL_FORMA_CALCULO"}});
  // "Fornecedor" is the entity id held by the rule itself, so it can be filled even when the
  // supplier join finds nothing; CNPJ and "Razão Social" are then blank.
  vgIPI = Grade(this, "vgIPI", gbIPI, &DS_IPI,
                {{"Código Regra", "ID_PARAMETRO_IMP_ENT_IPI"},
                 {"Código Categoria", "SEQUENCIAL_CATEGORIA_ENTRADA"},
                 {"Categoria", "DESCRICAO_CATEGORIA_ENTRADA"},
                 {"Fornecedor", "ID_ENTIDADE"},
                 {"CNPJ", "CGC"},
                 {"Razão Social", "RAZAO_SOCIAL"},
                 {"NCM", "CODIGO_NCM"},
                 {"Data Inicial", "DATA_INICIAL"},
                 {"Data Final", "DATA_FINAL"},
                 {"CST", "CODIGO_SITUACAO_TRIBUTARIA"},
                 {"Alíquota", "ALIQUOTA"},
                 {"Usuário Criação", "USUARIO_CRIACAO"},
                 {"Data Criação", "DATA_CRIACAO"},
                 {"Usuário Alteração", "USUARIO_ALTERACAO"},
                 {"Data Alteração", "DATA_ALTERACAO"}});
  // PIS and COFINS come from a single rule, with one CST and one credit base but a rate for each.
  // This grid is created last, which FormResize relies on.
  vgPISCOFINS = Grade(this, "vgPISCOFINS", gbPISCOFINS, &DS_PISCOFINS,
                      {{"Código Regra", "ID_PARAMETRO_IMP_ENT_PISCOFINS"},
                       {"Código Categoria", "SEQUENCIAL_CATEGORIA_ENTRADA"},
                       {"Categoria", "DESCRICAO_CATEGORIA_ENTRADA"},
                       {"Fornecedor", "ID_ENTIDADE"},
                       {"CNPJ", "CGC"},
                       {"Razão Social", "RAZAO_SOCIAL"},
                       {"Enquadramento", "DESCRICAO_ENQUADRAMENTO"},
                       {"NCM", "CODIGO_NCM"},
                       {"Data Inicial", "DATA_INICIAL"},
                       {"Data Final", "DATA_FINAL"},
                       {"Base de Crédito", "CODIGO_BASE_CREDITO"},
                       {"Tipo de Crédito", "CODIGO_TIPO_CREDITO"},
                       {"CST", "CODIGO_SITUACAO_TRIBUTARIA"},
                       {"Alíquota PIS", "ALIQUOTA_PIS"},
                       {"Alíquota COFINS", "ALIQUOTA_COFINS"},
                       {"Crédito Presumido", "CREDITO_PRESUMIDO"},
                       {"Usuário Criação", "USUARIO_CRIACAO"},
                       {"Data Criação", "DATA_CRIACAO"},
                       {"Usuário Alteração", "USUARIO_ALTERACAO"},
                       {"Data Alteração", "DATA_ALTERACAO"}});
  OnShow = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Item_RegrasImposto::FormShow);
  // The first layout is done by hand, because resizes that came during construction were skipped.
  FormResize(this);
}

// The comparison keeps the destruction of some other instance from clearing the pointer to the
// shared one. Once cleared, the next CriaRegrasImpostoEntrada builds a new window and does not
// return a destroyed one.
TF_Nota_Entrada_Detalhe_Item_RegrasImposto::~TF_Nota_Entrada_Detalhe_Item_RegrasImposto() {
  if (F_Nota_Entrada_Detalhe_Item_RegrasImposto == this) F_Nota_Entrada_Detalhe_Item_RegrasImposto = nullptr;
}

// Creates the window on the first call and returns the same one afterwards, so the caller passed
// in matters only when the window does not exist yet.
TF_Nota_Entrada_Detalhe_Item_RegrasImposto* CriaRegrasImpostoEntrada(ui::Component* chamador) {
  if (!F_Nota_Entrada_Detalhe_Item_RegrasImposto) {
    // Kept by the application object (the library unloads it with its other screens); a caller
    // outside any application keeps it itself, so it never outlives the session it was made on.
    ui::Application* app = chamador ? chamador->GetApplication() : nullptr;
    // With an application the form is created through it; otherwise the caller becomes the owner,
    // and a null caller means a null owner. If the owner destroys the form, its destructor resets
    // the pointer.
    F_Nota_Entrada_Detalhe_Item_RegrasImposto =
        app ? app->CreateForm<TF_Nota_Entrada_Detalhe_Item_RegrasImposto>()
            : ui::Form::Create<TF_Nota_Entrada_Detalhe_Item_RegrasImposto>(chamador);
  }
  return F_Nota_Entrada_Detalhe_Item_RegrasImposto;
}

// Runs at each showing and depends on the ids already being stored by ChamaTela. An id that
// matches no rule gives an empty result, and that panel stays without data while the other two are
// still filled.
void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::FormShow(ui::Component*) {
  const struct {
    db::Query* q;
    const char* chave;
    double id;
  } regras[] = {{&Q_ICMS, "id_parametro_imp_ent_icms", vID_ParametroICMS},
                {&Q_IPI, "id_parametro_imp_ent_ipi", vID_ParametroIPI},
                {&Q_PISCOFINS, "id_parametro_imp_ent_piscofins", vID_ParametroPISCOFINS}};
  for (const auto& r : regras) {
    // The query is closed before its database and parameter change, so rows of the previous call
    // are not kept on screen.
    r.q->Close();
    r.q->SetDatabase(&DataModule_Library->Database1);  // the session of this call, the instance outlives screens
    r.q->ParamByName(r.chave).SetAsFloat(r.id);
    r.q->Open();
  }
}

// Splits the width into three equal panels with four gaps of 25, which is where the 100 comes
// from. At a width of 1120 each panel gets (1120 - 100) / 3 = 340, placed at x = 25, 390 and 755,
// and the last ends at 1095 with 25 left over. A remainder of the integer division goes to the
// right margin.
void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::FormResize(ui::Component*) {
  // vgPISCOFINS stands for all the controls because it is created last: once it is set, the
  // toolbar, groups and other grids exist too. This needs the pointer to start as null.
  if (!vgPISCOFINS) return;  // a resize while the window is still being built
  const int largura = (width() - 100) / 3;
  const int topo = ToolBar1->Height() + 8;
  // The panels keep 8 below the toolbar and 8 above the bottom edge. The minimum of 60 keeps the
  // height positive in a very low window.
  const int altura = std::max(60, ClientHeight() - topo - 8);
  int x = 25;
  for (ui::GroupBox* g : {gbICMS, gbIPI, gbPISCOFINS}) {
    g->SetBounds(x, topo, largura, altura);
    x += largura + 25;
  }
  // Each grid sits inside its group box with a margin of 6 at the sides and bottom and 18 at the
  // top for the caption. A panel of 340 by 514 gives a grid of 328 by 490.
  for (ui::DBVerticalGrid* v : {vgICMS, vgIPI, vgPISCOFINS})
    v->SetBounds(6, 18, std::max(20, largura - 12), std::max(20, altura - 24));
}

// The base handles the event first, so the layout is computed after its own work on the new size.
void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::resizeEvent(QResizeEvent* e) {
  ui::Form::resizeEvent(e);
  FormResize(this);
}

// The ids must be stored before ShowModal, because FormShow reads them while the window is being
// shown. The call returns only after the user leaves the window, which is closed but not destroyed
// and can be called again with other ids.
void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::ChamaTela(double ID_ParametroICMS, double ID_ParametroIPI,
                                                           double ID_ParametroPISCOFINS) {
  vID_ParametroICMS = ID_ParametroICMS;
  vID_ParametroIPI = ID_ParametroIPI;
  vID_ParametroPISCOFINS = ID_ParametroPISCOFINS;
  ShowModal();
  Close();
}

// Setting the modal result ends the ShowModal that ChamaTela is waiting on. It is mrCancel because
// there is nothing to confirm here, and ChamaTela does not look at the result.
void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::B_SairClick(ui::Component*) {
  SetModalResult(ui::mrCancel);
  Close();
}
