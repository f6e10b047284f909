// The header of the purchase-invoice form and its category of entry: the layout of the header's
// two sides, the category lookup and the routine that shapes the form and fills the header by the
// category (tabs and groups, the party, species, series and numbering, transport and energy
// defaults), run when the category field is left, after a pick and at each opening.
#include <QString>
#include <cmath>
#include <map>

#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchases/U_Nota_Entrada_Novo.h"

namespace {

// Builds the invoice header's controls and reshapes form and data to suit the chosen category of
// entry. The centre is DBEdit28Exit: it loads the category's flags into a map, then sets tabs,
// groups, party, species, series and number from them in numbered steps. Later steps read what
// earlier ones set, such as the document model, the visible transport page and the flags kept in
// form members, so their order matters. CriaCabecalho and CriaGruposAbas must have made the
// controls first. Most fields are written through Poe, which skips equal values, so running the
// routine again on an unchanged invoice causes few writes.
double Num(const db::Field& f) { return f.IsNull() ? 0 : f.AsFloat(); }
double Num(const db::Value& v) { return v.IsNull() ? 0 : v.AsFloat(); }
// Null and blank text both come out as an empty string, so the comparisons further down need no
// null test and ignore padding.
std::string Txt(const db::Field& f) {
  return f.IsNull() ? std::string() : QString::fromStdString(f.AsString()).trimmed().toStdString();
}
std::string Txt(const db::Value& v) {
  return v.IsNull() ? std::string() : QString::fromStdString(v.AsString()).trimmed().toStdString();
}
// The way back from Txt: an empty text is written as null, which is also how Oracle stores an
// empty string.
db::Value TextoOuNulo(const std::string& s) { return s.empty() ? db::Value() : db::Value(s); }

// The condition of the categories a user may choose: active, and open to everyone or granted to
// the session's user.
const char* const kCategoriaPermitida =
    "C.ATIVA = 1 AND (NVL(C.UTILIZA_PERMISSAO_USUARIO, 0) = 0 OR (C.UTILIZA_PERMISSAO_USUARIO = 1 AND EXISTS"
    " (SELECT 1 FROM TALVO_MAT.CATEGORIA_ENTRADA_USUARIO CU WHERE CU.SEQUENCIAL_CATEGORIA_ENTRADA ="
    " C.SEQUENCIAL_CATEGORIA_ENTRADA AND CU.USUARIO = USER)))";

// The category's flags with its document model.
const char* const kFlagsCategoria =
    "SELECT /*PRG #1754*/ C.*, MD.CODIGO CODIGO_MODELO_DOCUMENTO_EFD, MD.DESCRICAO DESC_MODELO_DOCUMENTO_EFD,"
    "       MD.SERIE_PADRAO SERIE_PADRAO_MODELO, MD.FORMATO_SERIE FORMATO_SERIE_MODELO"
    "  FROM TALVO_MAT.CATEGORIA_NOTA_ENTRADA C"
    "  LEFT JOIN TALVO_FIS.MODELO_DOCUMENTO_EFD MD ON MD.ID_MODELO_DOCUMENTO_EFD = C.ID_MODELO_DOCUMENTO_EFD"
    " WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = :C";

// The company's sales parameters with its financial ones (no row without both).
const char* const kParametros =
    "SELECT /*PRG #1754*/ P.SERIE_MATERIA_PRIMA, P.ESPECIE_MATERIA_PRIMA, P.CONTROLA_NUMERACAO_NOTA,"
    "       P.ESPECIE_DEVOLUCAO_SAIDA, P.SERIE_DEVOLUCAO_SAIDA, P.SERIE_NFE_ENT_PRODUTOR_RURAL,"
    "       P.ESPECIE_NFE_ENT_PRODUTOR_RURAL, NVL(P.VERSAO_XML_NFE, '3.10') VERSAO_XML_NFE,"
    "       NVL(F.UTILIZA_COMPENSACAO_FINANCEIRA, 0) UTILIZA_COMPENSACAO_FINANCEIRA"
    "  FROM TALVO_VEN.PARAMETROS P JOIN TALVO_FIN.PARAMETROS F ON F.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
    " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA";

// The series a model's default takes with its format, as an Oracle number format prints it ("000"
// pads with zeros, "999" does not); a series that is not a number, or a format it does not fit,
// stays as typed.
std::string SerieFormatada(const std::string& serie, const std::string& formato) {
  // Without a format or a series there is nothing to shape. An empty series stays empty, and
  // callers then store it as null.
  if (formato.empty() || serie.empty()) return serie;
  bool ok = false;
  // Blanks around the number are dropped, but a series with letters fails the conversion and is
  // returned untouched.
  const qlonglong n = QString::fromStdString(serie).trimmed().toLongLong(&ok);
  if (!ok || n < 0) return serie;
  // The first zero sets where padding begins: digits from there to the end of the format are
  // printed even when they are leading zeros.
  const std::string::size_type zero = formato.find('0');
  int digitos = 0;
  for (char ch : formato)
    if (ch == '0' || ch == '9') ++digitos;
  // "000" gives a minimum of 3, so 1 becomes 001; "990" gives 3 - 2 = 1 and "999" has no zero, so
  // both leave 1 as it is.
  const int minimo = zero == std::string::npos ? 1 : static_cast<int>(formato.size() - zero);
  QString texto = QString::number(n);
  // 1234 has four digits and does not fit "000", so it is returned as typed instead of being cut.
  if (texto.size() > digitos) return serie;
  while (texto.size() < minimo) texto.prepend('0');
  return texto.toStdString();
}

// A field takes the value only when it differs, so that a header shaped again at an opening is not
// marked as changed for nothing.
void Poe(db::Field& f, const db::Value& v) {
  // Null is compared apart from values: two nulls are equal, while a null against a value leads to
  // a write.
  const db::Value atual = f.Value();
  if (atual.IsNull() && v.IsNull()) return;
  // If one side is text both are compared as text, otherwise as numbers. As text, "1" and "01"
  // differ and the field is written.
  if (!atual.IsNull() && !v.IsNull() &&
      (atual.IsText() || v.IsText() ? atual.AsString() == v.AsString() : atual.AsFloat() == v.AsFloat()))
    return;
  f.SetValue(v);
}
// Goes through Poe so that emptying an already empty field does not mark the header as changed.
void Limpa(db::Field& f) { Poe(f, db::Value()); }

// A connection type or voltage group code as a number (empty as 0).
int Codigo(const std::string& s) { return QString::fromStdString(s).trimmed().toInt(); }

}  // namespace

// Makes the header's lookup queries and controls. Parts that depend on the category start hidden,
// and DBEdit28Exit shows them. The report grid and its two buttons are made here and wired later
// by CriaAnexos.
void TF_Nota_Entrada_Detalhe_Novo::CriaCabecalho() {
  db::Database* base = &DataModule_Library->Database1;
  for (db::Query* q : {&Q_Parametros, &Q_EspecieSerie, &Q_ModalidadeTransporte, &Q_UF}) q->SetDatabase(base);
  Q_Parametros.Name = "Q_Parametros";
  Q_Parametros.SQL().SetText(kParametros);
  Q_EspecieSerie.Name = "Q_EspecieSerie";
  Q_EspecieSerie.SQL().SetText(
      "SELECT /*PRG #1754*/ M.ESPECIE_PADRAO, M.SERIE_PADRAO, M.FORMATO_SERIE FROM TALVO_FIS.MODELO_DOCUMENTO_EFD M"
      " WHERE M.CODIGO = :CODIGO");
  Q_ModalidadeTransporte.Name = "Q_ModalidadeTransporte";
  // The last condition leaves out a category with neither freight type nor transport modality, so
  // an empty result means "no defaults" to AplicaTransporteCategoria.
  Q_ModalidadeTransporte.SQL().SetText(
      "SELECT /*PRG #1754*/ C.TIPO_FRETE, C.ID_MODALIDADE_TRANSPORTE, M.CODIGO_MODALIDADE_TRANSPORTE"
      "  FROM TALVO_MAT.CATEGORIA_NOTA_ENTRADA C"
      "  LEFT JOIN TALVO_MAT.MODALIDADE_TRANSPORTE M ON M.ID_MODALIDADE_TRANSPORTE = C.ID_MODALIDADE_TRANSPORTE"
      " WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA"
      "   AND (C.TIPO_FRETE IS NOT NULL OR C.ID_MODALIDADE_TRANSPORTE IS NOT NULL)");
  Q_UF.Name = "Q_UF";
  // The extra row with a single blank gives the list an empty choice and sorts first. It is a
  // blank, not an empty string, because Oracle reads the latter as null.
  Q_UF.SQL().SetText("SELECT /*PRG #1754*/ UF FROM (SELECT E.UF FROM TALVO_MAT.ESTADO E UNION SELECT ' ' UF FROM DUAL) U"
                     " ORDER BY UF");

  pnlCabecalho = new ui::Panel(this, "pnlCabecalho", this);
  pnlCabecalho->SetAlign(ui::Align::Top);
  // The normal height; DBEdit28Exit raises it to 320 while the contract group is shown.
  pnlCabecalho->SetHeight(220);
  pnTopoDireito = new ui::Panel(this, "pnTopoDireito", pnlCabecalho);
  pnTopoDireito->SetAlign(ui::Align::Right);
  pnTopoDireito->SetWidth(360);
  // Takes the width left over by the right panel, which is fixed at 360.
  pnTopoEsquerdo = new ui::Panel(this, "pnTopoEsquerdo", pnlCabecalho);
  pnTopoEsquerdo->SetAlign(ui::Align::Client);
  auto rotulo = [this](const char* nome, const char* texto, int x, int y, int largura = 110) {
    auto* l = new ui::Label(this, nome, pnTopoEsquerdo);
    l->SetCaption(texto);
    l->SetBounds(x, y, largura, 14);
    return l;
  };
  // With leitura set the field is read-only and left out of the tab order, for names that the
  // program fills in beside a code.
  auto edicao = [this](const char* nome, int x, int y, int largura, bool leitura = false) {
    auto* e = new ui::DBEdit(this, nome, pnTopoEsquerdo);
    e->SetBounds(x, y, largura, 22);
    if (leitura) {
      e->SetReadOnly(true);
      e->SetTabStop(false);
    }
    return e;
  };
  auto botao = [this](const char* nome, int x, int y) {
    auto* b = new ui::SpeedButton(this, nome, pnTopoEsquerdo);
    b->SetCaption("...");
    b->SetBounds(x, y, 22, 22);
    return b;
  };
  // Company, entry date and party.
  lblEmpresa = rotulo("lblEmpresa", "Empresa", 8, 4);
  DBEdit_Empresa = edicao("DBEdit_Empresa", 8, 20, 50);
  btnEmpresa = botao("btnEmpresa", 60, 20);
  lblEntrada = rotulo("lblEntrada", "Entrada", 90, 4);
  DBDateEdit_Entrada = new ui::DBDateEdit(this, "DBDateEdit_Entrada", pnTopoEsquerdo);
  DBDateEdit_Entrada->SetBounds(90, 20, 100, 22);
  Label1 = rotulo("Label1", "Fornecedor", 198, 4);
  // This field, the CNPJ and the name beside it serve supplier and client alike;
  // HabilitaFornecedorOuCliente decides which columns they are bound to.
  DBEdit1 = edicao("DBEdit1", 198, 20, 60);
  DBEdtCNPJPessoa = edicao("DBEdtCNPJPessoa", 260, 20, 120);
  b_fornecedor = botao("b_fornecedor", 382, 20);
  DBEdit_NomeParte = edicao("DBEdit_NomeParte", 406, 20, 320, true);
  // Category, currency, destination state, species, series, model and issue date.
  lblCategoria = rotulo("lblCategoria", "Categoria", 8, 46);
  DBEdit_Categoria = edicao("DBEdit_Categoria", 8, 62, 50);
  btnCategoria = botao("btnCategoria", 60, 62);
  DBEdit_NomeCategoria = edicao("DBEdit_NomeCategoria", 84, 62, 190, true);
  lblMoeda = rotulo("lblMoeda", "Moeda", 282, 46, 50);
  DBEdit31 = edicao("DBEdit31", 282, 62, 36);
  b_moeda = botao("b_moeda", 320, 62);
  lblUFDestino = rotulo("lblUFDestino", "UF Destino", 350, 46, 70);
  DBLookupComboBox1 = new ui::DBLookupComboBox(this, "DBLookupComboBox1", pnTopoEsquerdo);
  DBLookupComboBox1->SetBounds(350, 62, 62, 22);
  lblEspecie = rotulo("lblEspecie", "Espécie", 418, 46, 50);
  DBEdit2 = edicao("DBEdit2", 418, 62, 50);
  lblSerie = rotulo("lblSerie", "Série", 474, 46, 40);
  DBEdit_Serie = edicao("DBEdit_Serie", 474, 62, 40);
  lblModelo = rotulo("lblModelo", "Modelo Doc.", 520, 46, 80);
  DBEdit_Modelo = edicao("DBEdit_Modelo", 520, 62, 50);
  B_ModeloDocumento = botao("B_ModeloDocumento", 572, 62);
  lblEmissao = rotulo("lblEmissao", "Emissão", 602, 46);
  DBDateEdit_Emissao = new ui::DBDateEdit(this, "DBDateEdit_Emissao", pnTopoEsquerdo);
  DBDateEdit_Emissao->SetBounds(602, 62, 100, 22);
  // Origin invoice, number, document and complement number.
  lblNFOrigem = rotulo("lblNFOrigem", "NF Origem", 8, 88, 80);
  dbNFOrigem = edicao("dbNFOrigem", 8, 104, 70);
  b_NF_Origem = botao("b_NF_Origem", 80, 104);
  lblSerieOrigem = rotulo("lblSerieOrigem", "Série NF Origem", 106, 88, 100);
  dbSerieOrigem = edicao("dbSerieOrigem", 106, 104, 40);
  lblDocumento = rotulo("lblDocumento", "Documento", 160, 88, 80);
  DBEdit4 = edicao("DBEdit4", 160, 104, 76);
  DBEdit25 = edicao("DBEdit25", 240, 104, 66);
  Label29 = rotulo("Label29", "a", 308, 107, 8);
  DBEdit30 = edicao("DBEdit30", 316, 104, 66);
  // The origin invoice belongs to complement categories, so its controls stay hidden until step 24
  // of the category routine shows them.
  for (ui::Control* c : std::initializer_list<ui::Control*>{lblNFOrigem, dbNFOrigem, b_NF_Origem, lblSerieOrigem,
                                                            dbSerieOrigem})
    c->SetVisible(false);
  // The access key and the tax authority's check.
  lblChave = rotulo("lblChave", "Chave de acesso", 8, 130);
  DBEdit_ChaveAcessoNFe = edicao("DBEdit_ChaveAcessoNFe", 8, 146, 330);
  imgChaveValidaSefaz = new ui::Image(this, "imgChaveValidaSefaz", pnTopoEsquerdo);
  imgChaveValidaSefaz->SetBounds(342, 146, 22, 22);
  imgChaveValidaSefaz->SetVisible(false);
  pnlConsultaSefaz = new ui::Panel(this, "pnlConsultaSefaz", pnTopoEsquerdo);
  pnlConsultaSefaz->SetBounds(368, 144, 320, 26);
  SBConsultaSEFAZ = new ui::SpeedButton(this, "SBConsultaSEFAZ", pnlConsultaSefaz);
  SBConsultaSEFAZ->SetCaption("Consultar SEFAZ");
  SBConsultaSEFAZ->SetBounds(0, 2, 110, 22);
  LblResultadoSefaz = new ui::Label(this, "LblResultadoSefaz", pnlConsultaSefaz);
  LblResultadoSefaz->SetBounds(116, 6, 200, 14);
  // Offered later by ExibeConsultaSefaz, once the model and the company's parameter are known.
  pnlConsultaSefaz->SetVisible(false);
  // The physical-receipt number and the commission closings sit under the identity.
  PnRecepcao = new ui::Panel(this, "PnRecepcao", pnTopoEsquerdo);
  PnRecepcao->SetBounds(0, 172, 240, 44);
  auto* lRec = new ui::Label(this, "lblRecepcao", PnRecepcao);
  lRec->SetCaption("Recepção Produto");
  lRec->SetBounds(8, 2, 120, 14);
  DBEdit16 = new ui::DBEdit(this, "DBEdit16", PnRecepcao);
  DBEdit16->SetBounds(8, 18, 90, 22);
  SpeedButton7 = new ui::SpeedButton(this, "SpeedButton7", PnRecepcao);
  SpeedButton7->SetCaption("...");
  SpeedButton7->SetBounds(100, 18, 22, 22);
  PnRecepcao->SetVisible(false);
  PnlContaCorrente = new ui::Panel(this, "PnlContaCorrente", pnTopoEsquerdo);
  PnlContaCorrente->SetBounds(244, 172, 300, 44);
  auto* lCc = new ui::Label(this, "lblContaCorrente", PnlContaCorrente);
  lCc->SetCaption("Fechamento Comissão Venda");
  lCc->SetBounds(8, 2, 200, 14);
  DBContaCorrente = new ui::DBEdit(this, "DBContaCorrente", PnlContaCorrente);
  DBContaCorrente->SetBounds(8, 18, 90, 22);
  SbtContaCorrente = new ui::SpeedButton(this, "SbtContaCorrente", PnlContaCorrente);
  SbtContaCorrente->SetCaption("...");
  SbtContaCorrente->SetBounds(100, 18, 22, 22);
  PnlContaCorrente->SetVisible(false);
  // Occupies the same rectangle as PnlContaCorrente, so the two must not be visible together; step
  // 29 hides one when it shows the other.
  Pnl_FechamentoComissaEntidade = new ui::Panel(this, "Pnl_FechamentoComissaEntidade", pnTopoEsquerdo);
  Pnl_FechamentoComissaEntidade->SetBounds(244, 172, 300, 44);
  Lb_ComissaoEntidade = new ui::Label(this, "Lb_ComissaoEntidade", Pnl_FechamentoComissaEntidade);
  Lb_ComissaoEntidade->SetCaption("Fechamento Comissão Compra");
  Lb_ComissaoEntidade->SetBounds(8, 2, 200, 14);
  DBE_ComissaoEntidade = new ui::DBEdit(this, "DBE_ComissaoEntidade", Pnl_FechamentoComissaEntidade);
  DBE_ComissaoEntidade->SetBounds(8, 18, 90, 22);
  b_comissaoentidade = new ui::SpeedButton(this, "b_comissaoentidade", Pnl_FechamentoComissaEntidade);
  b_comissaoentidade->SetCaption("...");
  b_comissaoentidade->SetBounds(100, 18, 22, 22);
  Pnl_FechamentoComissaEntidade->SetVisible(false);

  // The right side: the close and protocol buttons, the situation and the groups of the category.
  auto* barra = new ui::Panel(this, "pnBotoesTopo", pnTopoDireito);
  barra->SetAlign(ui::Align::Top);
  barra->SetHeight(34);
  b_conferir_nota = new ui::Button(this, "b_conferir_nota", barra);
  b_conferir_nota->SetCaption("&Fechar Nota");
  b_conferir_nota->SetHint("Fecha/Reabre a Nota");
  b_conferir_nota->SetBounds(8, 4, 120, 26);
  btnProtocolo = new ui::Button(this, "btnProtocolo", barra);
  btnProtocolo->SetCaption("Protocolo");
  btnProtocolo->SetHint("Imprime Protocolo de Pagamento");
  btnProtocolo->SetBounds(134, 4, 100, 26);
  GroupBox5 = new ui::GroupBox(this, "GroupBox5", pnTopoDireito);
  GroupBox5->SetCaption("Situação");
  GroupBox5->SetAlign(ui::Align::Bottom);
  GroupBox5->SetHeight(48);
  DBEdit_Situacao = new ui::DBEdit(this, "DBEdit_Situacao", GroupBox5);
  DBEdit_Situacao->SetBounds(8, 18, 180, 22);
  DBEdit_Situacao->SetReadOnly(true);
  auto* lSenha = new ui::Label(this, "lblSenha", GroupBox5);
  lSenha->SetCaption("Senha");
  lSenha->SetBounds(196, 22, 40, 14);
  DBEdit_Senha = new ui::DBEdit(this, "DBEdit_Senha", GroupBox5);
  DBEdit_Senha->SetBounds(238, 18, 110, 22);
  DBEdit_Senha->SetReadOnly(true);
  // Stores the new group in the form's pointer and docks it at the top of the right side. Of the
  // header's 220 pixels, 34 go to the buttons and 48 to the situation, leaving 138: room for one
  // group of 130, which is why the category shows few at a time.
  auto grupo = [this](ui::GroupBox** g, const char* nome, const char* titulo, int altura) {
    *g = new ui::GroupBox(this, nome, pnTopoDireito);
    (*g)->SetCaption(titulo);
    (*g)->SetAlign(ui::Align::Top);
    (*g)->SetHeight(altura);
  };
  // The purchase-order group is the one left visible here; it is also what the category routine
  // falls back to.
  grupo(&GroupBox1, "GroupBox1", "Ordem Compra", 130);
  panel_Solicitante = new ui::Panel(this, "panel_Solicitante", GroupBox1);
  panel_Solicitante->SetAlign(ui::Align::Bottom);
  panel_Solicitante->SetHeight(40);
  auto* lSol = new ui::Label(this, "lblSolicitante", panel_Solicitante);
  lSol->SetCaption("Solicitante");
  lSol->SetBounds(8, 2, 80, 14);
  DBEdit11 = new ui::DBEdit(this, "DBEdit11", panel_Solicitante);
  DBEdit11->SetBounds(8, 16, 60, 22);
  b_solicitante = new ui::SpeedButton(this, "b_solicitante", panel_Solicitante);
  b_solicitante->SetCaption("...");
  b_solicitante->SetBounds(70, 16, 22, 22);
  DBEdit_NomeSolicitante = new ui::DBEdit(this, "DBEdit_NomeSolicitante", panel_Solicitante);
  DBEdit_NomeSolicitante->SetBounds(96, 16, 240, 22);
  DBEdit_NomeSolicitante->SetReadOnly(true);
  DBEdit_NomeSolicitante->SetTabStop(false);
  panel_Solicitante->SetVisible(false);
  grupo(&GroupBox6, "GroupBox6", "Boletim Ocorrência", 130);
  auto* botoesBO = new ui::Panel(this, "pnlBotoesBO", GroupBox6);
  botoesBO->SetAlign(ui::Align::Right);
  botoesBO->SetWidth(34);
  SpeedButton8 = new ui::SpeedButton(this, "SpeedButton8", botoesBO);
  SpeedButton8->SetCaption("+");
  SpeedButton8->SetHint("Vincular Boletim de Ocorrência");
  SpeedButton8->SetBounds(6, 4, 24, 24);
  SpeedButton9 = new ui::SpeedButton(this, "SpeedButton9", botoesBO);
  SpeedButton9->SetCaption("-");
  SpeedButton9->SetHint("Desvincular Boletim de Ocorrência");
  SpeedButton9->SetBounds(6, 32, 24, 24);
  // Sits inside GroupBox6, and its visibility is what AjustaRegraFinanceira tests before touching
  // the rule.
  GRB_RegraFinanceira = new ui::GroupBox(this, "GRB_RegraFinanceira", GroupBox6);
  GRB_RegraFinanceira->SetCaption("Regra Financeira");
  GRB_RegraFinanceira->SetAlign(ui::Align::Bottom);
  // Tall enough for the framed radio group's buttons to show (at 44 the frame clipped them away).
  GRB_RegraFinanceira->SetHeight(60);
  cxDB_RegraFinanceira = new ui::DBRadioGroup(this, "cxDB_RegraFinanceira", GRB_RegraFinanceira);
  cxDB_RegraFinanceira->SetItems({"Reembolso", "Compensação"});
  // Paired with the items by position: "R" is Reembolso and "C" is Compensação.
  // AjustaRegraFinanceira writes "R", so the letters must stay in step with it.
  cxDB_RegraFinanceira->Values = {"R", "C"};
  cxDB_RegraFinanceira->SetColumns(2);
  cxDB_RegraFinanceira->SetBounds(4, 14, 300, 42);
  GRB_RegraFinanceira->SetVisible(false);
  grd_BO = new ui::DBGrid(this, "grd_BO", GroupBox6->Widget());
  grd_BO->SetAlign(ui::Align::Client);
  grupo(&gbOrdemAbastecimento, "gbOrdemAbastecimento", "Ordem Abastecimento", 110);
  grupo(&grbContratoDespesas, "grbContratoDespesas", "Contrato Despesas", 120);
  grupo(&groupOrdemCompraAnimais, "groupOrdemCompraAnimais", "Ordem Compra Animais", 110);
  grupo(&gbCartaFrete, "gbCartaFrete", "Carta Frete", 90);
  for (ui::GroupBox* g : {GroupBox6, gbOrdemAbastecimento, grbContratoDespesas, groupOrdemCompraAnimais, gbCartaFrete})
    g->SetVisible(false);

  // Leaving the category field runs the whole routine; the handlers carry the number 28 although
  // the field is named DBEdit_Categoria.
  DBEdit_Categoria->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit28Exit);
  DBEdit_Categoria->OnKeyDown = [this](ui::Component* s, int& key, int shift) { DBEdit28KeyDown(s, key, shift); };
  btnCategoria->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::b_categoriaClick);
}

// Groups and panels on the tabs, made with the tabs.
void TF_Nota_Entrada_Detalhe_Novo::CriaGruposAbas() {
  // The tab sheets used as parents must already exist, since the controls are made directly on
  // them.
  GrIcmsIpi = new ui::GroupBox(this, "GrIcmsIpi", TabSheetImpostos);
  GrIcmsIpi->SetCaption(" ICMS/IPI/PIS/COFINS/ISS ");
  GrIcmsIpi->SetAlign(ui::Align::Client);
  GrOutrosImpostos = new ui::GroupBox(this, "GrOutrosImpostos", TabSheetImpostos);
  GrOutrosImpostos->SetCaption(" Outros Impostos ");
  GrOutrosImpostos->SetAlign(ui::Align::Bottom);
  GrOutrosImpostos->SetHeight(140);
  pnlTabelaRateio = new ui::Panel(this, "pnlTabelaRateio", TabSheetCusto);
  pnlTabelaRateio->SetAlign(ui::Align::Top);
  pnlTabelaRateio->SetHeight(30);
  auto* lTab = new ui::Label(this, "lblTabelaRateio", pnlTabelaRateio);
  lTab->SetCaption("Tabela de Rateio");
  lTab->SetBounds(8, 8, 120, 14);
  // Shown by step 15 for freight categories.
  pnlTabelaRateio->SetVisible(false);
  grpRecepcaoFisica = new ui::GroupBox(this, "grpRecepcaoFisica", TabSheetConferencia);
  grpRecepcaoFisica->SetCaption("Detalhes da Recepção Física");
  grpRecepcaoFisica->SetAlign(ui::Align::Bottom);
  grpRecepcaoFisica->SetHeight(160);
  // Step 26 decides on it, and reads its visibility back to choose between pieces and weight.
  grpRecepcaoFisica->SetVisible(false);
  // The energy page.
  auto* pnlEnergia = new ui::Panel(this, "pnlNotaEnergiaEletrica", tbsEnergia);
  pnlEnergia->SetAlign(ui::Align::Client);
  auto* lLig = new ui::Label(this, "lblTipoLigacao", pnlEnergia);
  lLig->SetCaption("Tipo de Ligação");
  lLig->SetBounds(8, 2, 140, 14);
  cbTipoLigacao = new ui::DBLookupComboBox(this, "cbTipoLigacao", pnlEnergia);
  cbTipoLigacao->SetBounds(8, 18, 200, 22);
  auto* lTen = new ui::Label(this, "lblGrupoTensao", pnlEnergia);
  lTen->SetCaption("Grupo de Tensão");
  lTen->SetBounds(216, 2, 140, 14);
  cbGrupoTensao = new ui::DBLookupComboBox(this, "cbGrupoTensao", pnlEnergia);
  cbGrupoTensao->SetBounds(216, 18, 280, 22);
  // Expects a statement with the code in the first column and the description in the second, and
  // reads it to the end. The lists are filled when the tabs are made and not refreshed here
  // afterwards.
  const auto lista = [](const char* sql) {
    std::vector<ui::DBLookupComboBox::Entry> entradas;
    auto st = DataModule_Library->Database1.Handle()->Prepare(sql);
    while (st.Step()) entradas.push_back({st.Column(0).AsString(), st.Column(1).AsString()});
    return entradas;
  };
  cbTipoLigacao->SetList(lista("SELECT CODIGO, DESCRICAO FROM TALVO_FIS.V_TIPO_LIGACAO ORDER BY CODIGO"));
  cbGrupoTensao->SetList(lista("SELECT CODIGO, DESCRICAO FROM TALVO_FIS.V_GRUPO_TENSAO ORDER BY CODIGO"));
}

// --- the party ---------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::HabilitaFornecedorOuCliente(int devolucao) {
  // Set before the data source is tested, so the choice is remembered even when the fields cannot
  // be bound yet. The value 1 means client; other values mean supplier.
  campoParte_ = devolucao == 1 ? "CODIGO_CLIENTE" : "CODIGO_FORNECEDOR";
  Label1->SetCaption(devolucao == 1 ? "Cliente" : "Fornecedor");
  if (!fonte_) return;
  // Code, CNPJ and name are rebound together, so the three edits show the same party.
  DBEdit1->SetField(ui::BindField(fonte_, campoParte_));
  DBEdtCNPJPessoa->SetField(ui::BindField(fonte_, devolucao == 1 ? "CGC_CLIENTE" : "CGC_FORNECEDOR"));
  DBEdit_NomeParte->SetField(ui::BindField(fonte_, devolucao == 1 ? "RAZAO_SOCIAL_CLIENTE" : "RAZAO_SOCIAL_FORNECEDOR"));
}

// --- lookup ------------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::b_categoriaClick(ui::Component* sender) {
  if (!MainTable) return;
  db::DataSet& n = *MainTable;
  // The lookup writes into the header, so a header not being edited is opened for editing first.
  if (!Editando()) n.Edit();
  // Employee code and name are emptied before the search opens, so they stay empty when no
  // category is picked.
  n.FieldByName("CODIGO_FUNCIONARIO").Clear();
  n.FieldByName("NOME").Clear();
  // If the field cannot take the focus on a visible form, the lookup is not offered. A form not
  // yet shown passes, because nothing on it could be focused.
  if (!DBEdit_Categoria->CanFocus() && Visible()) return;
  Foca(DBEdit_Categoria);
  if (!F_PesquisaGlobal) F_PesquisaGlobal = GetApplication()->CreateForm<TF_PesquisaGlobal>();
  F_PesquisaGlobal->Query.Close();
  // Uses the same condition as the name lookup in DBEdit28Exit, so a category listed here also
  // gets its name there.
  F_PesquisaGlobal->Query.SQL().SetText(std::string("SELECT /*PRG #1754*/ C.DESCRICAO \"Descrição\","
                                                    " C.SEQUENCIAL_CATEGORIA_ENTRADA \"Código\""
                                                    " FROM TALVO_MAT.CATEGORIA_NOTA_ENTRADA C WHERE ") +
                                        kCategoriaPermitida + " ORDER BY C.DESCRICAO");
  // The second column, "Código", is returned, while the user sees the description first.
  F_PesquisaGlobal->ResultField = 2;
  F_PesquisaGlobal->WordSearch = false;
  const db::Value v = F_PesquisaGlobal->Open();
  if (v.IsNull()) return;
  n.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").SetValue(v);
  DBEdit_Categoria->Refresh();
  // Setting the value by program does not leave the field, so the routine is called by hand. The
  // sender passed is the button, not the field, which makes step 30 leave the focus where it is.
  DBEdit28Exit(sender ? sender : btnCategoria);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit28KeyDown(ui::Component*, int& key, int) {
  // F3 in the field does the same as the button and is ignored while the button is disabled.
  if (key == Qt::Key_F3 && btnCategoria->Enabled()) btnCategoria->Click();
}

// --- the category routine -------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::DBEdit28Exit(ui::Component* sender) {
  // Shapes form and header by the category's flags. It can run many times on one invoice, so
  // values meant for new invoices depend on insere, and most others are written through Poe. If
  // the category is not found, steps 9 to 27 are skipped and the form keeps its shape.
  if (!MainTable) return;
  db::DataSet& n = *MainTable;
  db::Connection& c = *DataModule_Library->Database1.Handle();
  const auto f = [&n](const char* campo) -> db::Field& { return n.FieldByName(campo); };
  const db::Value categoria = f("SEQUENCIAL_CATEGORIA_ENTRADA").Value();
  // Both states are taken once, at the start. A later Edit() does not change them, so the steps
  // for new invoices stay consistent throughout the run.
  const bool insere = n.State() == db::DataSetState::Insert;
  const bool edita = n.State() == db::DataSetState::Edit;
  // The parameters depend on the header's company, so the query is reopened with the company the
  // header holds at that moment.
  auto reabreParametros = [&] {
    Q_Parametros.Close();
    Q_Parametros.ParamByName("CODIGO_EMPRESA").SetValue(f("CODIGO_EMPRESA").Value());
    Q_Parametros.Open();
  };
  // No parameter row reads as an empty text, which TextoOuNulo then turns into null in the header.
  auto parametro = [&](const char* campo) {
    return Q_Parametros.IsEmpty() ? std::string() : Txt(Q_Parametros.FieldByName(campo));
  };
  // 1-2. The parameters, and what the category says of printing, ICMS transfer and reversal.
  reabreParametros();
  {
    auto st = c.Prepare("SELECT /*PRG #1754*/ NVL(IMPRIME_NOTA_DEVOLUCAO, 0), NVL(NOTA_TRANSFERENCIA_ICMS, 0),"
                        " NVL(NFE_ESTORNO, 0) FROM TALVO_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :C");
    st.BindAll({{"C", categoria}});
    // Done before the test for an edited header, so an invoice that is merely shown gets these
    // three values too. With no matching category the previous ones remain.
    if (st.Step()) {
      // True when the category does not print the return invoice. The link and unlink buttons of
      // the reports use it to decide whether they also write the report's NOTA_ENTRADA mark.
      v_atualiza_boletim = Num(st.Column(0)) == 0;
      NFE_transferenciaICMS = Num(st.Column(1));
      NFeEstorno = Num(st.Column(2));
    }
  }
  // 3. Only a header being typed is shaped.
  if (!insere && !edita) return;
  // 4. Related documents: step 26 shows the tab again.
  tsDocumentosRelacionados->SetTabVisible(false);
  // 5. The category's name (empty for one the user may not choose).
  const bool categoriaMudou = insere || Num(f("SEQUENCIAL_CATEGORIA_ENTRADA").OldValue()) != Num(categoria);
  // The name is looked up just for a new invoice or a changed category. An old invoice therefore
  // keeps its category's name even if the user may no longer choose that category.
  if (categoriaMudou) {
    auto st = c.Prepare(std::string("SELECT /*PRG #1754*/ C.DESCRICAO FROM TALVO_MAT.CATEGORIA_NOTA_ENTRADA C"
                                    " WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = :C AND ") +
                        kCategoriaPermitida);
    st.BindAll({{"C", categoria}});
    // Limited to the first 40 bytes. A category that is inactive or not granted finds no row, and
    // the name becomes empty.
    Poe(f("NOME_CATEGORIA"), st.Step() && !st.Column(0).IsNull() ? db::Value(st.Column(0).AsString().substr(0, 40))
                                                                       : db::Value(std::string()));
  }
  // 6-8. The flag row; without one the form keeps the previous category's shape.
  auto cat = c.Prepare(kFlagsCategoria);
  cat.BindAll({{"C", categoria}});
  const bool achou = cat.Step();
  // Keys are put in upper case because the columns are asked for that way. The model's columns
  // have aliases of their own, so they do not replace columns of C.* bearing the same name.
  std::map<std::string, db::Value> k;
  if (achou)
    for (int i = 0; i < cat.ColumnCount(); ++i) k[QString::fromStdString(cat.ColumnName(i)).toUpper().toStdString()] = cat.Column(i);
  // A column that is missing and one that is null both read as 0, so an absent flag means "off".
  const auto flag = [&k](const char* coluna) {
    const auto it = k.find(coluna);
    return it == k.end() ? 0.0 : Num(it->second);
  };
  const auto texto = [&k](const char* coluna) {
    const auto it = k.find(coluna);
    return it == k.end() ? std::string() : Txt(it->second);
  };
  const std::string calculo = F_Nota_Entrada_Novo ? F_Nota_Entrada_Novo->vCalculoFaturamento : std::string();
  // Worked out even when the category is not found, and it is 0 unless the list form's calculation
  // is METODO_M.
  vInformarQtdeAuxMovEstoque = achou && calculo == "METODO_M" ? static_cast<int>(flag("INFORMAR_QTDE_AUX_MOV_ESTOQUE")) : 0;
  // From here to step 27 the values come from the flag row; without it the members below keep what
  // the previous category gave them.
  if (achou) {
    // 9. The form state.
    vNFE_Produtor_Rural = static_cast<int>(flag("NFE_PRODUTOR_RURAL"));
    vObrigatorioTituloPagar = static_cast<int>(flag("OBRIGATORIO_TITULO_PAGAR"));
    vRealizaApontamentoRetornoNotaRemessa = static_cast<int>(flag("REALIZAR_APONTAMENTO_RET_REM"));
    utilizaQuantidadeCaixa = static_cast<int>(flag("UTILIZA_QUANTIDADE_CAIXA"));
    valida_comissao = flag("VALIDA_COMISSAO") == 1;
    valida_comissao_compra = flag("VALIDA_COMISSAO_COMPRA") == 1;
    valida_fechamento_frete_compra = flag("VALIDA_FECHAMENTO_FRETE_COMPRA") == 1;
    vNF_Frete = static_cast<int>(flag("FRETE"));
    FsolicitarBoletimOcorrencia = flag("SOLICITAR_BOLETIM_OCORRENCIA");
    // 10. The category's marks on the header.
    if (insere) {
      // Set for a new invoice alone; on an existing one these marks stay as they were saved.
      Poe(f("EH_FRETE"), db::Value(flag("FRETE")));
      Poe(f("CREDITO_CIAP"), db::Value(flag("CREDITO_CIAP")));
      Poe(f("EXIGE_OS_MNT_APLICACAO_DIRETA"), db::Value(flag("EXIGE_OS_MNT_APLICACAO_DIRETA")));
    }
    // Unlike the marks above, this one follows the category on existing invoices too.
    Poe(f("IMPRIME_NOTA"), db::Value(flag("IMPRIME_NOTA_DEVOLUCAO")));
    // The complement's flag is the header's copy of the category's; the origin invoice is typed.
    Poe(f("CATEGORIA_NOTA_COMPLEMENTO"), db::Value(flag("NOTA_COMPLEMENTO")));
    // 11. A new invoice takes the category's document model.
    if (insere) {
      // The model is set this early because steps 21, 23, 25 and 30 read it back from the header.
      Poe(f("CODIGO_MODELO_DOCUMENTO"), TextoOuNulo(texto("CODIGO_MODELO_DOCUMENTO_EFD")));
      Poe(f("DESCRICAO_MODELO_DOCUMENTO"), TextoOuNulo(texto("DESC_MODELO_DOCUMENTO_EFD")));
      Poe(f("ID_MODELO_DOCUMENTO_EFD"), k["ID_MODELO_DOCUMENTO_EFD"]);
      // A first value for the series: a default of 1 with format "000" gives 001. The producer's
      // series and steps 23 and 25 may still replace it.
      Poe(f("SERIE"), TextoOuNulo(SerieFormatada(texto("SERIE_PADRAO_MODELO"), texto("FORMATO_SERIE_MODELO"))));
      // AplicaTransporteCategoria compares the header's model with this one to tell whether the
      // model has changed since.
      v_codigo_modelo_documento_old = texto("CODIGO_MODELO_DOCUMENTO_EFD");
    }
    // 12. Fixed-asset credit; a rural producer's NF-e takes the producer's species and series.
    v_credito_icms_ativo_permanente = static_cast<int>(flag("CREDITO_ICMS_ATIVO_PERMANENTE"));
    // Called here and again in step 25, because the model's defaults applied there would otherwise
    // replace the producer's series.
    const auto especieSerieProdutor = [&] {
      reabreParametros();
      Poe(f("ESPECIE"), TextoOuNulo(parametro("ESPECIE_NFE_ENT_PRODUTOR_RURAL")));
      Poe(f("SERIE"), TextoOuNulo(parametro("SERIE_NFE_ENT_PRODUTOR_RURAL")));
    };
    if (vNFE_Produtor_Rural == 1) especieSerieProdutor();
    // 13. Totals: zero and locked under the fixed-asset credit.
    const bool ativo = v_credito_icms_ativo_permanente == 1;
    // The same list is enabled or disabled, so changing to a category without the credit unlocks
    // the totals again.
    for (ui::DBEdit* e : {DBEdit7, DBEdit8, DBEdit9, DBEdit29, DBEdit10}) {
      e->SetEnabled(!ativo);
      ui::ApplyEditColor(e->Widget(), ativo);
    }
    // Applies to existing invoices as well, and with plain assignments instead of Poe: totals
    // typed under another category are lost when this credit applies.
    if (ativo)
      for (const char* campo : {"TOTAL_PRODUTOS", "DESCONTOS", "DESPESAS_ACESSORIAS", "VALOR_SERVICO", "VALOR_TOTAL"})
        f(campo).SetAsFloat(0);
    // 14. The tax office's notes of an ICMS transfer.
    grpInformacoesFisco->SetVisible(NFE_transferenciaICMS == 1);
    // 15. Receipt number, stock, freight bills' state of destination.
    PnRecepcao->SetVisible(flag("SOLICITA_NUMERO_RECEPCAO") == 1);
    // Kept in a member as the category's own value, not reduced to yes or no.
    Estoque = static_cast<int>(flag("ESTOQUE"));
    // The freight apportionment belongs to freight bills: their tab is shown, every other
    // category's hidden (hidden for every category, the tab would never be reached).
    const bool frete = flag("FRETE") == 1;
    // Set both ways on each run, so leaving a freight category hides the tab again.
    TabSheetFrete->SetTabVisible(frete);
    if (frete) pnlTabelaRateio->SetVisible(true);
    lblUFDestino->SetVisible(frete);
    DBLookupComboBox1->SetVisible(frete);
    // Closed in both cases and reopened for freight alone, which is the one case that shows the
    // list.
    Q_UF.Close();
    if (frete) {
      Q_UF.Open();
      std::vector<ui::DBLookupComboBox::Entry> ufs;
      for (Q_UF.First(); !Q_UF.Eof(); Q_UF.Next()) {
        // The blank row of the query is trimmed to an empty entry here, which lets the user choose
        // no state.
        const std::string uf = Txt(Q_UF.FieldByName("UF"));
        ufs.push_back({uf, uf});
      }
      DBLookupComboBox1->SetList(std::move(ufs));
    } else {
      // A state chosen under a freight category must not stay on an invoice whose form no longer
      // shows the field.
      Limpa(f("UF_DESTINO"));
    }
    // 16-17. Taxes, equipment history and import invoices.
    const bool livro = flag("LIVRO_FISCAL") == 1, debito = flag("CONTA_DEBITO") == 1;
    // The tax tab is needed if either of its two groups is.
    TabSheetImpostos->SetTabVisible(livro || debito);
    if (livro || debito) {
      // The upper group also appears for INCLUIR_ESC_PIS_COFINS, but that flag alone does not open
      // the tab. With CONTA_DEBITO and INCLUIR_ESC_PIS_COFINS at 1 and LIVRO_FISCAL at 0, both
      // groups show.
      GrIcmsIpi->SetVisible(livro || flag("INCLUIR_ESC_PIS_COFINS") == 1);
      GrOutrosImpostos->SetVisible(debito);
    }
    TabSheetEquipamento->SetTabVisible(flag("INFORMAR_EQUIPAMENTO_ITEM") == 1);
    TabInvoice->SetTabVisible(flag("UTILIZA_INVOICE") == 1);
    // 18-19. The order area: occurrence reports, supply orders, an expense contract or purchase orders.
    if (flag("SOLICITAR_BOLETIM_OCORRENCIA") == 1) {
      // The first flag that matches wins: a category asking for both occurrence reports and supply
      // orders gets the reports.
      GroupBox6->SetVisible(true);
      // The rule's group also depends on the entry date, so it can be hidden although the reports
      // are asked for.
      GRB_RegraFinanceira->SetVisible(DevolucaoFinanceiraVigente());
      GroupBox1->SetVisible(false);
      gbOrdemAbastecimento->SetVisible(false);
      // This mark enables the link and unlink buttons in step 29; the other branches reset it.
      solicita_boletim_ocorrencia = 1;
    } else if (flag("EXIGE_ORDEM_ABASTECIMENTO") == 1) {
      gbOrdemAbastecimento->SetVisible(true);
      for (ui::Control* g : std::initializer_list<ui::Control*>{GroupBox6, GRB_RegraFinanceira, GroupBox1}) g->SetVisible(false);
      solicita_boletim_ocorrencia = 0;
    } else if (flag("CONTRATO_DESPESA") == 1) {
      grbContratoDespesas->SetVisible(true);
      // More groups are named here than in the branches before, since the contract replaces the
      // purchase orders, the freight letter and the cattle orders alike.
      for (ui::Control* g : std::initializer_list<ui::Control*>{GroupBox1, GroupBox6, GRB_RegraFinanceira,
                                                                gbOrdemAbastecimento, gbCartaFrete, groupOrdemCompraAnimais})
        g->SetVisible(false);
      solicita_boletim_ocorrencia = 0;
      contrato_despesa = 1;
    } else {
      // No special flag: the invoice goes by purchase orders, and the contract mark is taken off.
      GroupBox1->SetVisible(true);
      for (ui::Control* g : std::initializer_list<ui::Control*>{grbContratoDespesas, GroupBox6, GRB_RegraFinanceira,
                                                                gbOrdemAbastecimento})
        g->SetVisible(false);
      solicita_boletim_ocorrencia = 0;
      contrato_despesa = 0;
    }
    // Tested after the chain above and able to override it. With both this flag and the report
    // flag at 1, the report group is hidden again and its buttons end up disabled.
    if (flag("EXIGE_ORDEM_COMPRA_ANIMAIS") == 1) {
      for (ui::Control* g : std::initializer_list<ui::Control*>{GroupBox6, GRB_RegraFinanceira, GroupBox1}) g->SetVisible(false);
      solicita_boletim_ocorrencia = 0;
      groupOrdemCompraAnimais->SetVisible(true);
    } else {
      groupOrdemCompraAnimais->SetVisible(false);
    }
    // 20. The accounting page.
    tbsContabil->SetTabVisible(Num(LeConfiguracao("UTILIZA_OBJETO_CUSTO_ENTRADA")) == 1);
    // 21. The transport page, for the books' register 88, imports, reversals and the transport models.
    const std::string modelo = Txt(f("CODIGO_MODELO_DOCUMENTO"));
    // Uses the model now on the header, which for a new invoice is the category's from step 11, so
    // a typed transport model opens the page whatever the category says.
    const bool modeloTransporte = modelo == "57" || modelo == "63" || modelo == "67";
    // The page is hidden just when none of the reasons holds; one of them is enough to show it.
    const bool semTransporte = flag("REGISTRO_88_GRF") != 1 && flag("IMPORTACAO") != 1 && flag("NFE_ESTORNO") != 1 &&
                               !modeloTransporte && NFeEstorno != 1;
    if (semTransporte) {
      tbsTransporte->SetTabVisible(false);
      // The mask is removed with the page, so the plate field no longer demands a plate's form.
      DBEdit_Placa->SetEditMask("");
      PnlQuantVol->SetVisible(false);
    } else {
      tbsTransporte->SetTabVisible(true);
      // In this mask L is a letter, 0 a digit and A a letter or digit, so both ABC 1234 and ABC
      // 1D23 fit.
      DBEdit_Placa->SetEditMask("LLL 0A00");
      // Volumes are asked for on imports and reversals; a transport model by itself leaves the
      // panel as it was.
      if (flag("IMPORTACAO") == 1 || NFeEstorno == 1) PnlQuantVol->SetVisible(true);
    }
    // 22. The transport controls; a freight bill without the page keeps its freight modality.
    const auto controlesTransporte = [&](bool visivel) {
      // The freight modality's label and list are not among these, so they stay visible when the
      // rest is hidden.
      for (ui::Control* ctl : std::initializer_list<ui::Control*>{
               lblPlaca, DBEdit_Placa, DBEdit_UFPlaca, lblTransportadora, DBEdit13, b_transportadora,
               DBEdit_Transportadora, lblModalidadeTransporte, DBEdit17, b_modalidade, DBEdit_DescModalidade})
        ctl->SetVisible(visivel);
    };
    // The same default the parameter query gives for an empty column, here for a company without a
    // parameter row.
    const std::string versao = Q_Parametros.IsEmpty() ? "3.10" : parametro("VERSAO_XML_NFE");
    // Asks the page itself, so it has to come after step 21. The version picks which freight
    // modalities are loaded.
    if (tbsTransporte->TabVisible()) {
      CarregaModalidadesFrete(versao);
      controlesTransporte(true);
    } else if (frete) {
      // Freight bills still need the freight modality, so the panel and its list are prepared
      // while the other transport controls are hidden.
      PnlTransporte->SetVisible(true);
      CarregaModalidadesFrete(versao);
      controlesTransporte(false);
    }
    // 23. The party, and the own numbering of the returns the company prints.
    const bool devolucao = flag("DEVOLUCAO") == 1;
    HabilitaFornecedorOuCliente(devolucao ? 1 : 0);
    if (!Editando()) n.Edit();
    // An invoice has one party: a return drops the supplier's code, other entries drop the
    // client's. A client typed before changing to a category that is not a return is therefore
    // lost.
    Limpa(f(devolucao ? "CODIGO_FORNECEDOR" : "CODIGO_CLIENTE"));
    const std::string situacao = Txt(f("SITUACAO"));
    // Takes the model's default species and series. especieMesmoVazia lets an empty default clear
    // the species; formataSempre applies the format even without a default series, which leaves
    // the series null. Without a row for the model nothing changes.
    const auto padroesModelo = [&](bool especieMesmoVazia, bool formataSempre) {
      Q_EspecieSerie.Close();
      Q_EspecieSerie.ParamByName("CODIGO").SetValue(TextoOuNulo(Txt(f("CODIGO_MODELO_DOCUMENTO"))));
      Q_EspecieSerie.Open();
      if (Q_EspecieSerie.IsEmpty()) return;
      const std::string especie = Txt(Q_EspecieSerie.FieldByName("ESPECIE_PADRAO"));
      const std::string serie = Txt(Q_EspecieSerie.FieldByName("SERIE_PADRAO"));
      const std::string formato = Txt(Q_EspecieSerie.FieldByName("FORMATO_SERIE"));
      if (!serie.empty()) Poe(f("SERIE"), db::Value(std::string(serie)));
      // The species is touched on new invoices alone, whereas the series can also change on an
      // edited one.
      if (insere && (especieMesmoVazia || !especie.empty())) Poe(f("ESPECIE"), TextoOuNulo(especie));
      // Replaces the plain series set just above: a default of 1 with format "000" is first
      // written as 1 and then as 001.
      if (!formato.empty() && (formataSempre || !serie.empty())) Poe(f("SERIE"), TextoOuNulo(SerieFormatada(serie, formato)));
    };
    // New returns printed by the company itself are the one case in which this step gives a series
    // or a number.
    if (devolucao && insere && flag("IMPRIME_NOTA_DEVOLUCAO") == 1) {
      reabreParametros();
      // A missing parameter row counts as 0, meaning the company does not control the numbering,
      // and the model's defaults are used.
      if (Num(Q_Parametros.IsEmpty() ? db::Value() : Q_Parametros.FieldByName("CONTROLA_NUMERACAO_NOTA").Value()) != 1) {
        if (situacao != "F") padroesModelo(true, true);
      } else {
        // Series and species go in before the number, because the query below looks for the
        // highest number within them. With 120 among the outgoing and 118 among the own incoming
        // invoices it gives 121; with none it gives 1.
        Poe(f("SERIE"), TextoOuNulo(parametro("SERIE_MATERIA_PRIMA")));
        Poe(f("ESPECIE"), TextoOuNulo(parametro("ESPECIE_MATERIA_PRIMA")));
        // A provisional number; the save draws the one it keeps under the invoice tables' lock.
        if (f("NOTA_ENTRADA").IsNull())
          Poe(f("NOTA_ENTRADA"), c.QueryValue(
              "SELECT /*PRG #1754*/ NVL(MAX(NUMERO), 0) + 1 FROM ("
              " SELECT S.NOTA_SAIDA NUMERO FROM TALVO_MAT.NOTA_SAIDA S WHERE S.CODIGO_EMPRESA = :E"
              "    AND S.ESPECIE = :ESP AND S.SERIE = :SER"
              " UNION ALL SELECT N.NOTA_ENTRADA FROM TALVO_MAT.NOTA_ENTRADA N WHERE N.CODIGO_EMPRESA = :E"
              "    AND N.ESPECIE = :ESP AND N.SERIE = :SER AND N.ORIGEM = 'D') X",
              {{"E", f("CODIGO_EMPRESA").Value()}, {"ESP", f("ESPECIE").Value()}, {"SER", f("SERIE").Value()}}));
      }
    }
    // 24. Complementary invoices show their origin; the other categories empty it.
    const bool complemento = flag("NOTA_COMPLEMENTO") == 1;
    // Set both ways, so the controls disappear again when the category changes.
    for (ui::Control* ctl : std::initializer_list<ui::Control*>{lblNFOrigem, dbNFOrigem, b_NF_Origem, lblSerieOrigem,
                                                                dbSerieOrigem})
      ctl->SetVisible(complemento);
    // The origin is emptied along with its controls, so no reference stays on the invoice that the
    // user could not see.
    if (!complemento) {
      Limpa(f("NOTA_COMPLEMENTO"));
      Limpa(f("SERIE_COMPLEMENTO"));
    }
    // 25. The number of an invoice the company prints; the model's defaults for the others, on a new
    // invoice or when its category or model changed (an invoice opened again keeps its series).
    const bool utilizaNfe = F_Nota_Entrada_Novo && F_Nota_Entrada_Novo->utiliza_nfe == 1;
    // The numbers come from the NF-e sequence here, so this branch locks the identity fields and
    // the other one opens them for typing.
    if (utilizaNfe && flag("IMPRIME_NOTA_DEVOLUCAO") == 1) {
      reabreParametros();
      if (insere) {
        // The producer's flag is tested first: a return under a producer category is numbered as
        // "NEP", not "DS".
        const char* tipo = vNFE_Produtor_Rural == 1 ? "NEP" : devolucao ? "DS" : "NE";
        // The producer's species and series were already set in step 12 and are not replaced.
        if (vNFE_Produtor_Rural != 1) {
          Poe(f("SERIE"), TextoOuNulo(parametro(devolucao ? "SERIE_DEVOLUCAO_SAIDA" : "SERIE_MATERIA_PRIMA")));
          Poe(f("ESPECIE"), TextoOuNulo(parametro(devolucao ? "ESPECIE_DEVOLUCAO_SAIDA" : "ESPECIE_MATERIA_PRIMA")));
        }
        // Closed before its parameters are set and again after reading, so the number is drawn
        // from a fresh run each time. It replaces the provisional number step 23 may have given.
        Q_NumeroNFe.Close();
        Q_NumeroNFe.ParamByName("CODIGO_EMPRESA").SetValue(f("CODIGO_EMPRESA").Value());
        Q_NumeroNFe.ParamByName("TIPO_NOTA").SetAsString(tipo);
        Q_NumeroNFe.Open();
        Poe(f("NOTA_ENTRADA"), Q_NumeroNFe.FieldByName("NUMERO_NOTA").Value());
        Q_NumeroNFe.Close();
        // Marks the invoice as numbered by the company: the query of step 23 counts incoming
        // invoices with ORIGEM 'D' alone.
        Poe(f("ORIGEM"), db::Value(std::string("D")));
      }
      // Outside the insert test, so an existing invoice of this kind is locked too.
      for (ui::Control* ctl : std::initializer_list<ui::Control*>{DBEdit2, DBEdit_Serie, DBEdit4, DBEdit25, DBEdit30})
        ctl->SetEnabled(false);
    } else {
      // Keeps the number typed from another party's document out of the company's own numbering.
      if (insere) Poe(f("ORIGEM"), db::Value(std::string("M")));
      // Undoes the lock left by a category whose invoices the company prints.
      for (ui::Control* ctl : std::initializer_list<ui::Control*>{DBEdit2, DBEdit_Serie, DBEdit4, DBEdit25, DBEdit30})
        ctl->SetEnabled(true);
      // Compares the header's stored model with the present one, so a model picked by hand also
      // brings in its defaults.
      const bool modeloMudou = Num(f("ID_MODELO_DOCUMENTO_EFD").OldValue()) != Num(f("ID_MODELO_DOCUMENTO_EFD"));
      if (situacao != "F" && (categoriaMudou || modeloMudou)) {
        // The cautious form: an empty default species keeps the typed one, and the format is
        // applied just where the model has a default series.
        padroesModelo(false, false);
        // Comes after the model's defaults so that the producer's species and series have the last
        // word.
        if (vNFE_Produtor_Rural == 1) especieSerieProdutor();
      }
    }
    // 26. Related documents; the physical receipt's details on the conference tab.
    tsDocumentosRelacionados->SetTabVisible(flag("RELACIONAR_DOCUMENTOS") == 1);
    // One of the three flags is enough to show the receipt's details.
    grpRecepcaoFisica->SetVisible(flag("POSSUI_RECEPCAO_FISICA") == 1 || flag("SOLICITAR_BOLETIM_OCORRENCIA") == 1 ||
                                  flag("POSSUI_RECEPCAO_MATERIAL") == 1);
    // A receipt of materials counts them by weight alone: the invoice, receipt, complement, return
    // and difference bands hide their pieces and caption their weight "Quantidade".
    const bool materiais = grpRecepcaoFisica->Visible() && flag("POSSUI_RECEPCAO_MATERIAL") == 1;
    // The column names are put together from the band, for example RecepcaoFisicaDBQtdeNota. A
    // column the form does not have is passed over.
    for (const char* banda : {"Nota", "Recepcao", "Compl", "Dev", "Diferenca"}) {
      const std::string b = banda;
      if (auto* qtde = Find<ui::GridColumn>("RecepcaoFisicaDBQtde" + b)) qtde->SetVisible(!materiais);
      if (auto* peso = Find<ui::GridColumn>("RecepcaoFisicaDBPeso" + b)) peso->SetCaption(materiais ? "Quantidade" : "Kg");
    }
    // 27. An import under CAT 108/2013 keeps its typed total.
    v_nf_importacao_cat108 = flag("IMPORTACAO") == 1 && flag("PORTARIA_CAT108_2013") == 1;
  }
  // 28. Purchase orders required (an empty column keeps the previous obligation), the workflow's
  // requester, the header's height.
  if (achou && !k["OBRIGATORIO_ORDEM_COMPRA"].IsNull()) obriga_ordem_compra = static_cast<int>(flag("OBRIGATORIO_ORDEM_COMPRA"));
  // MAX over the groups gives 1 if one of them is active, and the outer NVL gives 0 when there is
  // no group. This runs even if the category was not found.
  utiliza_workflow = static_cast<int>(Num(c.QueryValue(
      "SELECT /*PRG #1754*/ NVL(MAX(NVL(W.ATIVO, 0)), 0) FROM TALVO_GER.GRUPO_WORKFLOW W WHERE W.ID_TABELA_BASE = 1")));
  // The requester is asked for when the workflow is on and neither a mandatory purchase order nor
  // an expense contract applies.
  panel_Solicitante->SetVisible(utiliza_workflow == 1 && obriga_ordem_compra == 0 && contrato_despesa == 0);
  // Read after the order area was settled, since the taller header is needed just while the
  // contract group is visible.
  pnlCabecalho->SetHeight(grbContratoDespesas->Visible() ? 320 : 220);
  // 29. Commission panels; the occurrence-report buttons.
  if (valida_comissao) {
    // The sales commission comes first: with both it and a purchase check set, just the sales
    // panel shows, as the two panels share one place.
    PnlContaCorrente->SetVisible(true);
    Pnl_FechamentoComissaEntidade->SetVisible(false);
  } else if (valida_comissao_compra || valida_fechamento_frete_compra) {
    PnlContaCorrente->SetVisible(false);
    Pnl_FechamentoComissaEntidade->SetVisible(true);
    // The one panel serves two closings; if both are checked, the commission's caption is used.
    Lb_ComissaoEntidade->SetCaption(valida_comissao_compra ? "Fechamento Comissão Compra" : "Fechamento Frete Compra");
  } else {
    PnlContaCorrente->SetVisible(false);
    Pnl_FechamentoComissaEntidade->SetVisible(false);
  }
  // Both buttons need a header being edited and a category that works by occurrence reports.
  SpeedButton8->SetEnabled(Editando() && solicita_boletim_ocorrencia == 1);
  SpeedButton9->SetEnabled(Editando() && solicita_boletim_ocorrencia == 1);
  // 30. An NF-e's species; the focus moves on when the field itself was left.
  if (Txt(f("CODIGO_MODELO_DOCUMENTO")) == "55" && insere) Poe(f("ESPECIE"), db::Value(std::string("NFe")));
  // Moves on just when the user left the category field itself, not after a lookup or an opening.
  // The first control able to take the focus gets it, so fields hidden or locked by the steps
  // above are skipped.
  if (sender == DBEdit_Categoria && Visible())
    for (ui::Control* ctl : std::initializer_list<ui::Control*>{DBEdtCNPJPessoa, DBEdit4, DBEdit25, DBEdit30, dbNFOrigem,
                                                                dbSerieOrigem})
      if (ctl->CanFocus()) {
        ctl->SetFocus();
        break;
      }
  // 31. Energy, the lower pages, the transport defaults and the tax authority's check.
  ExibeAbaEnergia();
  exibePageControlInferior();
  // Relies on the page's visibility from step 21 and must run before the next line, since it
  // compares the header's category with the remembered one.
  AplicaTransporteCategoria();
  // Remembered last: set any earlier, the category would look unchanged and its transport defaults
  // would not be filled in.
  v_sequencial_categoria_entrada_old = Num(f("SEQUENCIAL_CATEGORIA_ENTRADA"));
  ExibeConsultaSefaz();
}

bool TF_Nota_Entrada_Detalhe_Novo::DevolucaoFinanceiraVigente() {
  // Without a configured start date the new rule is off.
  const db::Value inicio = LeConfiguracao("INICIO_NOVA_DEV_FINANCEIRA");
  if (inicio.IsNull() || !MainTable) return false;
  const db::Field& entrada = MainTable->FieldByName("DATA_ENTRADA");
  // Whole days are compared, so the hour does not matter: with a start of 45000, an entry at
  // 45000.5 is in and one at 44999.9 is not. An entry without a date is out.
  return !entrada.IsNull() && std::floor(entrada.AsFloat()) >= std::floor(inicio.AsFloat());
}

void TF_Nota_Entrada_Detalhe_Novo::ExibeAbaEnergia() {
  if (!MainTable) return;
  db::DataSet& n = *MainTable;
  const std::string modelo = Txt(n.FieldByName("CODIGO_MODELO_DOCUMENTO"));
  // These four document models get the energy page; for others it is hidden and its codes are
  // reset.
  if (modelo == "06" || modelo == "28" || modelo == "29" || modelo == "66") {
    tbsEnergia->SetTabVisible(true);
    auto st = DataModule_Library->Database1.Handle()->Prepare(
        "SELECT /*PRG #1754*/ P.CODIGO_TIPO_LIGACAO, P.CODIGO_GRUPO_TENSAO FROM TALVO_MAT.PARAMETRO_MATERIAIS P"
        " WHERE P.CODIGO_EMPRESA = :E");
    st.BindAll({{"E", n.FieldByName("CODIGO_EMPRESA").Value()}});
    // The page stays visible even if the company has no parameters; just the defaults are missing.
    if (!st.Step()) return;
    const auto padrao = [&](const char* campo, const db::Value& v) {
      db::Field& fld = n.FieldByName(campo);
      // A default fills a code that is empty or 0 and does not replace a chosen one. With a
      // default of 2, a field holding 0 becomes 2 and a field holding 1 stays; a default of 0 is
      // ignored.
      if (Codigo(Txt(fld)) != 0 || Codigo(Txt(v)) <= 0) return;
      // Reached just when a default is about to be written, so an invoice already filled in is not
      // put into edit mode.
      if (n.State() != db::DataSetState::Edit && n.State() != db::DataSetState::Insert) n.Edit();
      fld.SetAsString(Txt(v));
    };
    padrao("CODIGO_TIPO_LIGACAO", st.Column(0));
    padrao("CODIGO_GRUPO_TENSAO", st.Column(1));
  } else {
    // An empty code already reads as none.
    if (n.State() == db::DataSetState::Edit || n.State() == db::DataSetState::Insert)
      for (const char* campo : {"CODIGO_TIPO_LIGACAO", "CODIGO_GRUPO_TENSAO"})
        if (!n.FieldByName(campo).IsNull()) Poe(n.FieldByName(campo), db::Value(std::string("0")));
    // The codes above are reset just while the header is being edited, so viewing an invoice
    // changes nothing.
    tbsEnergia->SetTabVisible(false);
  }
}

void TF_Nota_Entrada_Detalhe_Novo::ExibeConsultaSefaz() {
  // The previous answer is cleared first, even without a header, so that it does not seem to
  // belong to the invoice now shown.
  LblResultadoSefaz->SetVisible(false);
  LblResultadoSefaz->SetCaption("");
  if (!MainTable) return;
  db::DataSet& n = *MainTable;
  // The company's parameter switches the check on; a missing or null one reads as 0 and keeps the
  // panel hidden.
  const double consulta = Num(BuscaCampo("TALVO_MAT.NOTA_ENTRADA_PARAMETROS", "CONSULTA_CHAVE_ACESSO_SEFAZ",
                                         "CODIGO_EMPRESA", n.FieldByName("CODIGO_EMPRESA").Value()));
  // The access key has to be open for typing, besides the model being 55 and the invoice not an
  // imported one. The timer below is started just when all of this holds.
  pnlConsultaSefaz->SetVisible(Txt(n.FieldByName("CODIGO_MODELO_DOCUMENTO")) == "55" && consulta > 0 &&
                               DBEdit_ChaveAcessoNFe->Enabled() && auxT == 0 && Num(n.FieldByName("IMPORTADA")) == 0);
  // The result label is hidden again a while after the panel is offered.
  if (pnlConsultaSefaz->Visible() && TimerSefaz) TimerSefaz->SetEnabled(true);
}

// --- transport defaults --------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::BloqueiaTransporte() {
  // Locks the controls one by one, while the panel holding them stays enabled, so that single ones
  // can be reopened afterwards.
  for (ui::Control* ctl : std::initializer_list<ui::Control*>{
           lblModalidadeFrete, DBLookupComboBox2, lblModalidadeTransporte, DBEdit17, b_modalidade, DBEdit_DescModalidade,
           lblTransportadora, DBEdit13, b_transportadora, DBEdit_Transportadora, lblPlaca, DBEdit_Placa, DBEdit_UFPlaca,
           DBEdit19, btnCidadeOrigem, DBEdit_CidadeOrigem, DBEdit22, btnCidadeDestino, DBEdit_CidadeDestino,
           DBEdit_Volumes, DBEdit_EspecieVolumes})
    ctl->SetEnabled(false);
  // Just the edits that take input are recoloured; labels, buttons and the fields with names keep
  // their look.
  for (ui::Control* ctl : std::initializer_list<ui::Control*>{DBLookupComboBox2, DBEdit17, DBEdit13, DBEdit_Placa,
                                                              DBEdit_UFPlaca, DBEdit19, DBEdit22, DBEdit_Volumes,
                                                              DBEdit_EspecieVolumes})
    ui::ApplyEditColor(ctl->Widget(), true);
}

void TF_Nota_Entrada_Detalhe_Novo::LiberaTransporte() {
  // Undoes BloqueiaTransporte. The lists of both methods must stay the same: a control added to
  // the lock alone would not be freed by the list below.
  HabilitaControles(PnlTransporte, true);
  PnlTransporte->SetEnabled(true);
  // Everything the lock took, the edits too (switching a panel on makes its edits writable only).
  for (ui::Control* ctl : std::initializer_list<ui::Control*>{
           lblModalidadeFrete, DBLookupComboBox2, lblModalidadeTransporte, DBEdit17, b_modalidade, DBEdit_DescModalidade,
           lblTransportadora, DBEdit13, b_transportadora, DBEdit_Transportadora, lblPlaca, DBEdit_Placa, DBEdit_UFPlaca,
           DBEdit19, btnCidadeOrigem, DBEdit_CidadeOrigem, DBEdit22, btnCidadeDestino, DBEdit_CidadeDestino,
           DBEdit_Volumes, DBEdit_EspecieVolumes})
    ctl->SetEnabled(true);
  // The same edits the lock had coloured, given their normal colour back.
  for (ui::Control* ctl : std::initializer_list<ui::Control*>{DBLookupComboBox2, DBEdit17, DBEdit13, DBEdit_Placa,
                                                              DBEdit_UFPlaca, DBEdit19, DBEdit22, DBEdit_Volumes,
                                                              DBEdit_EspecieVolumes})
    ui::ApplyEditColor(ctl->Widget(), false);
}

// Applies the category's freight type and transport modality to the transport models and locks
// what the category fixes. It works by locking everything first and then freeing what may be
// typed. It needs the page's visibility from step 21 and the remembered category and model to tell
// a change from a mere reopening.
void TF_Nota_Entrada_Detalhe_Novo::AplicaTransporteCategoria() {
  if (!MainTable || !tbsTransporte->TabVisible()) return;
  db::DataSet& n = *MainTable;
  const std::string modelo = Txt(n.FieldByName("CODIGO_MODELO_DOCUMENTO"));
  // Defaults and locks concern these three models; for the rest the page is opened fully, which
  // also frees controls locked by an earlier model.
  if (modelo != "57" && modelo != "63" && modelo != "67") {
    LiberaTransporte();
    return;
  }
  // A header that is merely shown keeps its controls and values as they are.
  if (!Editando()) return;
  BloqueiaTransporte();
  Q_ModalidadeTransporte.Close();
  Q_ModalidadeTransporte.ParamByName("SEQUENCIAL_CATEGORIA_ENTRADA").SetValue(n.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value());
  Q_ModalidadeTransporte.Open();
  const std::string situacao = Txt(n.FieldByName("SITUACAO"));
  // Empty means the category sets neither default, so the user types both, unless the situation is
  // "F", which stays locked.
  if (Q_ModalidadeTransporte.IsEmpty()) {
    if (situacao == "F") BloqueiaTransporte();
    else LiberaTransporte();
    return;
  }
  // Defaults are written just after a change of category or model. When neither changed, the
  // invoice keeps the freight type and modality it was saved with.
  const bool mudou = Num(n.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA")) != v_sequencial_categoria_entrada_old ||
                     modelo != v_codigo_modelo_documento_old;
  const std::string tipoFrete = Txt(Q_ModalidadeTransporte.FieldByName("TIPO_FRETE"));
  // A freight type set by the category is not open to the user, so its list is locked even when
  // the value itself is not rewritten.
  if (!tipoFrete.empty()) {
    lblModalidadeFrete->SetEnabled(false);
    DBLookupComboBox2->SetEnabled(false);
    ui::ApplyEditColor(DBLookupComboBox2->Widget(), true);
    if (mudou) Poe(n.FieldByName("TIPO_FRETE"), db::Value(tipoFrete));
  } else {
    // The category gives no freight type, so this one list is freed from the general lock above.
    lblModalidadeFrete->SetEnabled(true);
    DBLookupComboBox2->SetEnabled(true);
    ui::ApplyEditColor(DBLookupComboBox2->Widget(), false);
  }
  if (!Q_ModalidadeTransporte.FieldByName("ID_MODALIDADE_TRANSPORTE").IsNull()) {
    if (mudou) {
      n.FieldByName("CODIGO_MODALIDADE_TRANSPORTE").SetValue(Q_ModalidadeTransporte.FieldByName("CODIGO_MODALIDADE_TRANSPORTE").Value());
      // Setting the code by program does not leave the field, so its exit handler is called by
      // hand to follow up on the new code.
      DBEdit17Exit(DBEdit17);
    }
    // The first letter decides: C, F and R keep the lock. The test for an empty text comes first
    // because the letter could not be read otherwise, and an invoice without a situation counts as
    // open.
    if (situacao.empty() || (situacao[0] != 'C' && situacao[0] != 'F' && situacao[0] != 'R')) LiberaTransporte();
  } else {
    // The category sets a freight type but no modality, so the modality's code and lookup are
    // opened while the carrier, plate, cities and volumes remain locked.
    for (ui::Control* ctl : std::initializer_list<ui::Control*>{lblModalidadeTransporte, DBEdit17, b_modalidade})
      ctl->SetEnabled(true);
    ui::ApplyEditColor(DBEdit17->Widget(), false);
  }
}
