/*
 * Edits one entity, its phones and e-mails, and leads to the dialogs of the roles it can hold.
 * PreparaDetalhe loads the row and the role queries, FormShow adapts the page to situacao ("N" for
 * new, "A" for existing), and dbrgFormaJuridicaClick lays it out for the kind of entity. Saving
 * runs through GravaEntidade, qryEntidadeBeforePost and EscreveEntidade, which also copies the
 * shared data into the role tables. The changes share one database transaction, which
 * ConfirmaTransacao commits later. A failed check shows its message and throws through Para, so
 * the steps after it do not run.
 */
#include "registry/U_Entidade2_Detalhe.h"
#include "registry/U_CepCadastro.h"
#include "registry/U_Historico_Entidade.h"

#include <QRadioButton>
#include <QString>
#include <algorithm>

#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_Login_Confirmacao.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Checks.h"
#include "foundation/U_TALVO_Telas.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "registry/U_Entidade2.h"
#include "registry/U_Entidade2_Pecuarista.h"
#include "registry/U_Entidade2_Cliente.h"
#include "registry/roles/U_Entidade2_AssessorPecuario.h"
#include "registry/roles/U_Entidade2_Cooperado.h"
#include "registry/roles/PapelEntidade.h"
#include "registry/roles/U_Entidade2_Detalhe_Funcionario_Empresa.h"
#include "registry/roles/U_Entidade2_Terceiro.h"
#include "registry/roles/U_Entidade2_Fornecedor.h"
#include "registry/roles/U_Entidade2_Representante.h"
#include "registry/roles/U_Entidade2_Transportadora.h"
#include "registry/U_Entidade2_Cliente_EnderecoR.h"
#include "registry/PerguntaGravar.h"

TF_Entidade2_Detalhe* F_Entidade2_Detalhe = nullptr;

namespace {

// One row describes one role, and its place in kTipos is the TTipoEntidade value. The parameter
// names, the role SQL, the role queries and the boxes are indexed the same way, so a new role or a
// new order has to be carried through all of them.
struct InfoTipo {
  int codigo;
  const char* nome;       // the radio button's caption
  const char* colunaId;   // the column of Q_Parametro_Setup
  const char* caixa;      // name of the role box
  const char* radio;      // name of the radio button
  const char* pergunta;   // the removal question
  const char* formulario; // the role form's caption, for "not available"
};
// Position and codigo are two different numbers: the first row has position 0 and code 6, the
// third has position 2 and code 3. The code goes to the database to find the role's id; the
// position is used in the program.
const InfoTipo kTipos[teQuantidade] = {
    {6, "Assessor Pecuário", "ASSESSOR", "cbAssessorPecuario", "rbAssessorPecuario",
     "Deseja excluir os dados de assessor pecuário?", "Assessor Pecuário"},
    {1, "Cliente", "CLIENTE", "cbCliente", "rbCliente", "Deseja excluir os dados de cliente?", "Cadastro de Cliente"},
    {3, "Fornecedor", "FORNECEDOR", "cbFornecedor", "rbFornecedor", "Deseja excluir os dados de fornecedor?",
     "Cadastro de Fornecedor"},
    {7, "Funcionário", "FUNCIONARIO", "cbFuncionario", "rbFuncionario", "Deseja excluir os dados de funcionario?",
     "Cadastro de Funcionário"},
    {5, "Pecuarista", "PECUARISTA", "cbPecuarista", "rbPecuarista", "Deseja excluir os dados de pecuarista?",
     "Cadastro de Pecuarista"},
    {2, "Agente", "REPRESENTANTE", "cbRepresentante", "rbRepresentante", "Deseja excluir os dados de representante?",
     "Cadastro de Agente"},
    {4, "Transportadora", "TRANSPORTADORA", "cbTransportadora", "rbTransportadora",
     "Deseja excluir os dados de transportadora?", "Cadastro de Transportadora"},
    {9, "Cooperado", "COOPERADO", "cbCooperado", "rbCooperado", "Deseja excluir os dados do Cooperado?",
     "Cadastro de Cooperado"},
    {10, "Terceiro", "TERCEIRO", "cbTerceiro", "rbTerceiro", "Deseja excluir os dados de Terceiro?",
     "Cadastro de Terceiro"},
};

// Spliced into the SQL as a comment. It carries no blanks of its own, so the text around it must
// supply them.
const char* const kPRG = "/*PRG#4370*/";

// The columns the dialog writes back (insert and modify).
const char* const kColunas[] = {
    "ID_ENTIDADE",     "CODIGO_ENTIDADE", "ID_SETUP_TIPO_CADASTRO", "DATA_VALIDADE", "IERG",
    "COMISSAO",        "TIPO_ENTIDADE",   "CPF_CNPJ",         "DOCUMENTO_TEMPORARIO", "NUMERO_RG",
    "RG_INSCRICAO",    "INSCRICAO_MUNICIPAL", "NOME",          "FANTASIA",      "CEP",
    "ENDERECO",        "NUMERO",          "COMPLEMENTO_ENDERECO", "BAIRRO",      "CIDADE",
    "UF",              "ID_PAIS",         "CAIXA_POSTAL",     "E_MAIL",        "OBSERVACAO",
    "CODIGO_ANTIGO",   "CONTATO",         "FONE",             "FAX",           "CELULAR",
    "DATA_CADASTRO",   "USUARIO",         "SIMPLES_NACIONAL", "DATA_NASCIMENTO", "NAO_CONTRIBUINTE_ICMS",
    "PARTE_RELACIONADA", "REGIME_ESPECIAL", "CODIGO_CNAE",    "APROVACAO",     "ATIVA"};

// Used in both directions: the phone query turns the code into the description for the grid, and
// Q_TelefonesBeforePost turns the description back into the code. The descriptions must therefore
// differ from one another.
const std::pair<const char*, const char*> kTiposTelefone[] = {
    {"PR", "Principal"}, {"CO", "Comercial"}, {"RS", "Residencial"}, {"CE", "Celular"},
    {"OU", "Outros"},    {"RC", "Recado"},    {"FX", "Fax"}};

std::string Trim(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }
// Goes through QString so that accented letters in UTF-8 are raised too, which a byte-by-byte
// conversion would miss.
std::string Upper(const std::string& s) { return QString::fromStdString(s).toUpper().toStdString(); }


}  // namespace

// Needs a real role: teQuantidade stands for "none" elsewhere in the form, and would read past the
// end of the table here.
int CodigoTipoEntidade(TTipoEntidade tipo) { return kTipos[tipo].codigo; }
std::string NomeTipoEntidade(TTipoEntidade tipo) { return kTipos[tipo].nome; }

// --- construction ----------------------------------------------------------------

TF_Entidade2_Detalhe::TF_Entidade2_Detalhe(ui::Component* owner) : TF_DetailGrid2(owner, "F_Entidade2_Detalhe") {
  SetCaption("Entidade Detalhe");
  SetClientSize(745, 640);
  B_Novo->SetHint("Abre uma nona entidade");
  B_Grava->SetHint("Grava os dados da entidade atual");
  B_Sair->SetHint("Fecha o formulário de detalhe");
  B_Historico = AddToolButton(*this, ToolBar1, "B_Historico", "&Histórico", "Histórico de alterações");
  B_Bloquear = AddToolButton(*this, ToolBar1, "B_Bloquear", "&Inativar", "Ativar/Inativar Entidade");

  db::Database* base = &DataModule_Library->Database1;
  for (db::Query* q : {&qryEntidade, &Q_ConfigTalvo, &Q_Parametro_Setup, &Q_Telefones, &Q_Email, &qryLocalizaEnderecoClientes})
    q->SetDatabase(base);
  // Finds other clients at the same address for AbreCliente. CEP, street and number must all be
  // equal, the entity itself is left out, and the highest client code comes first. If one of the
  // parameters is null, the condition is not true and nothing is found.
  qryLocalizaEnderecoClientes.SQL().SetText(
      std::string("SELECT ") + kPRG + " C.CODIGO_CLIENTE, C.RAZAO_SOCIAL, C.CGC CNPJ, C.CEP, C.ENDERECO, C.NUMERO, C.BAIRRO,"
      " C.DATA_CADASTRO FROM TALVO_FIN.CLIENTE C WHERE C.CEP = :CEP AND C.ENDERECO = :ENDERECO AND C.NUMERO = :NUMERO"
      " AND C.ID_ENTIDADE <> :ID_ENTIDADE ORDER BY C.CODIGO_CLIENTE DESC");
  // A Post runs the checks and keeps the change locally; EscreveEntidade sends it with
  // ApplyUpdates. That is what lets the entity and the copies in its role rows succeed or fail
  // together.
  qryEntidade.SetCachedUpdates(true);
  qryEntidade.SetUpdateObject(&usqlEntidade);
  // The columns added to E.* are for the screen and are not in kColunas, so they are not written.
  // CODIGO_PAIS is the one the user types; qryEntidadeBeforePost translates it into ID_PAIS, which
  // is stored. CODIGO_FUNCIONARIO is read for FormClose.
  qryEntidade.SQL().SetLines({
      std::string("SELECT ") + kPRG + " E.*, E.CODIGO_ENTIDADE || ' - ' || E.NOME DESCRICAO_ENTIDADE,",
      "       E.USUARIO || ' - ' || TO_CHAR(E.DATA_CADASTRO, 'DD/MM/YYYY') CADASTRO,",
      "       P.DESCRICAO DESCRICAO_PAIS, P.CODIGO_PAIS, F.CODIGO_FUNCIONARIO",
      "  FROM TALVO_VEN.ENTIDADE E",
      "  LEFT JOIN TALVO_FIS.PAIS P ON P.ID_PAIS = E.ID_PAIS",
      "  LEFT JOIN TALVO_RH.FUNCIONARIO F ON F.ID_ENTIDADE = E.ID_ENTIDADE",
      " WHERE E.ID_ENTIDADE = :ID_ENTIDADE"});
  // Builds the insert and update fragments from the one column list. After two columns cols is
  // "ID_ENTIDADE, CODIGO_ENTIDADE", vals is ":ID_ENTIDADE, :CODIGO_ENTIDADE" and sets is
  // "ID_ENTIDADE = :ID_ENTIDADE, CODIGO_ENTIDADE = :CODIGO_ENTIDADE". A column missing from
  // kColunas can be edited on screen but is not saved.
  std::string cols, vals, sets;
  for (const char* c : kColunas) {
    cols += std::string(cols.empty() ? "" : ", ") + c;
    vals += std::string(vals.empty() ? ":" : ", :") + c;
    sets += std::string(sets.empty() ? "" : ", ") + c + " = :" + c;
  }
  usqlEntidade.InsertSQL.SetText(std::string("INSERT ") + kPRG + " INTO TALVO_VEN.ENTIDADE (" + cols + ") VALUES (" + vals + ")");
  // The key is itself in the SET list, so the row must be found by its old value.
  usqlEntidade.ModifySQL.SetText(std::string("UPDATE ") + kPRG + " TALVO_VEN.ENTIDADE SET " + sets +
                                 " WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE");
  usqlEntidade.DeleteSQL.SetText(std::string("DELETE ") + kPRG + " FROM TALVO_VEN.ENTIDADE WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE");

  // Read without a WHERE; Config and ConfigTexto take their values from the row this query stands
  // on.
  Q_ConfigTalvo.SQL().SetText(std::string("SELECT ") + kPRG +
                              " NOMENCLATURA_REGISTRO_EXTERIOR, VALIDA_RUC_REGISTRO_EXTERIOR, CODIGO_PAIS_EMPRESA,"
                              " EXTERIOR_NOMENCLATURA_FISICA, EXTERIOR_MASCARA_PESSOA_FISICA, EXTERIOR_MASCARA_PESSOA_JURID,"
                              " UTILIZA_WEBSERVICE_CEP, UTILIZA_TELEMARKETING, OBRIGATORIEDADE_TELEFONE,"
                              " ENTIDADE_INICIO_VALIDA_EMAIL, ANALISE_CREDITO_TERCEIROS FROM TALVO.CONFIG_TALVO");
  // Role ids by code; the second branch serves the vehicle screen (third party only).
  std::vector<std::string> setup{std::string("SELECT ") + kPRG};
  // In the order of kTipos, because the loop pairs params[i] with the column name of role i.
  // FormCreate keeps the same list to fill the parameters in.
  const char* params[teQuantidade] = {"CODIGO_TIPO_ASSESSOR",  "CODIGO_TIPO_CLIENTE",        "CODIGO_TIPO_FORNECEDOR",
                                      "CODIGO_TIPO_FUNCIONARIO", "CODIGO_TIPO_PECUARISTA",   "CODIGO_TIPO_REPRESENTANTE",
                                      "CODIGO_TIPO_TRANSPORTADORA", "CODIGO_TIPO_COOPERADO", "CODIGO_TIPO_TERCEIRO"};
  // Adds one subquery for each role. The first becomes (SELECT MAX(ID_TIPO_ENTIDADE) ... =
  // :CODIGO_TIPO_ASSESSOR) "ASSESSOR", and the last goes without a comma. MAX holds each subquery
  // to a single value, which is null when the code has no row.
  for (int i = 0; i < teQuantidade; ++i)
    setup.push_back(std::string("  (SELECT MAX(ID_TIPO_ENTIDADE) FROM TALVO_VEN.TIPO_ENTIDADE WHERE CODIGO_TIPO_ENTIDADE = :") +
                    params[i] + ") \"" + kTipos[i].colunaId + "\"" + (i + 1 < teQuantidade ? "," : ""));
  // The client code chooses the branch: a value other than 0 yields the first, 0 the second, so
  // one row comes back either way. FormCreate passes 1 for the client and gets the full row.
  setup.push_back("  FROM DUAL WHERE :CODIGO_TIPO_CLIENTE <> 0");
  setup.push_back("UNION ALL /*Query aberta da tela de Cadastro de Veiculo de Terceiro*/");
  // UNION ALL matches columns by position, so the eight zeros stand for the roles before the third
  // party, whose id is the ninth column. CarregaPermissoesTipos skips an id of 0.
  setup.push_back("SELECT 0, 0, 0, 0, 0, 0, 0, 0, (SELECT MAX(ID_TIPO_ENTIDADE) FROM TALVO_VEN.TIPO_ENTIDADE"
                  " WHERE CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_TERCEIRO) FROM DUAL WHERE :CODIGO_TIPO_CLIENTE = 0");
  Q_Parametro_Setup.SQL().SetLines(setup);

  // A role counts as held when its query returns a row, so each text selects by the entity and
  // follows the order of kTipos. Employee and third party share one table and differ by TIPO. The
  // adviser is also found through the relation row alone, in which case its id is 0. Descending
  // order by dismissal date puts rows without one first in Oracle, and rbTipoClick relies on that.
  const char* sqlTipos[teQuantidade] = {
      "SELECT /*PRG#4370*/ id_assessor_pecuario, id_entidade, id_tipo_comissao FROM talvo_pec.assessor_pecuario"
      " WHERE id_entidade = :id_entidade UNION ALL SELECT 0, r.id_entidade, 0 FROM talvo_ven.relacionamento_entidade r"
      " WHERE r.id_entidade = :id_entidade AND r.id_tipo_entidade = :id_tipo_entidade",
      "SELECT /*PRG#4370*/ * FROM TALVO_FIN.V_CLIENTE WHERE ID_ENTIDADE = :ID_ENTIDADE ORDER BY RAZAO_SOCIAL",
      "SELECT /*PRG#4370*/ * FROM TALVO_MAT.FORNECEDOR WHERE ID_ENTIDADE = :ID_ENTIDADE",
      "SELECT /*PRG#4370*/ ID_ENTIDADE, NOME, DATA_NASCIMENTO, DATA_DEMISSAO, SITUACAO FROM TALVO_RH.FUNCIONARIO"
      " WHERE ID_ENTIDADE = :ID_ENTIDADE AND TIPO = 'PR' ORDER BY DATA_DEMISSAO DESC",
      "SELECT /*PRG#4370*/ * FROM TALVO_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = :id_entidade"
      " AND ID_TIPO_ENTIDADE = :id_tipo_entidade",
      "SELECT /*PRG#4370*/ * FROM TALVO_FIN.REPRESENTANTE WHERE ID_ENTIDADE = :ID_ENTIDADE",
      "SELECT /*PRG#4370*/ * FROM TALVO_VEN.TRANSPORTADORA WHERE ID_ENTIDADE = :ID_ENTIDADE",
      "SELECT /*PRG#4370*/ * FROM TALVO_COOP.COOPERADO WHERE ID_ENTIDADE = :ID_ENTIDADE",
      "SELECT /*PRG#4370*/ ID_ENTIDADE, NOME, DATA_NASCIMENTO, DATA_DEMISSAO, SITUACAO FROM TALVO_RH.FUNCIONARIO"
      " WHERE ID_ENTIDADE = :ID_ENTIDADE AND TIPO = 'TR' ORDER BY DATA_DEMISSAO DESC",
  };
  for (int i = 0; i < teQuantidade; ++i) {
    qryTipos[i] = std::make_unique<db::Query>(base);
    qryTipos[i]->SQL().SetText(sqlTipos[i]);
  }

  // Phones are cached like the entity but written row by row: AfterPost and AfterDelete call
  // GravaLinha at once.
  Q_Telefones.SetCachedUpdates(true);
  Q_Telefones.SetUpdateObject(&Upd_Telefones);
  // Grows into DECODE(T.TIPO_TELEFONE, 'PR', 'Principal', 'CO', 'Comercial', ...); the closing
  // bracket is added in the SELECT below. A code outside the list gives a null description, and
  // Q_TelefonesBeforePost will not accept that row until a known type is chosen.
  std::string decode = "DECODE(T.TIPO_TELEFONE";
  for (const auto& [c, d] : kTiposTelefone) decode += std::string(", '") + c + "', '" + d + "'";
  Q_Telefones.SQL().SetText(std::string("SELECT ") + kPRG + " T.ID_TELEFONE_ENTIDADE, T.ID_ENTIDADE, T.TIPO_TELEFONE, T.DDI,"
                            " T.DDD, T.NUMERO_TELEFONE, " + decode + ") DESCRICAO_TIPO FROM TALVO_VEN.TELEFONE_ENTIDADE T"
                            " WHERE T.ID_ENTIDADE = :ID_ENTIDADE ORDER BY T.ID_TELEFONE_ENTIDADE");
  Upd_Telefones.InsertSQL.SetText("INSERT INTO TALVO_VEN.TELEFONE_ENTIDADE (ID_TELEFONE_ENTIDADE, ID_ENTIDADE, TIPO_TELEFONE,"
                                  " DDI, DDD, NUMERO_TELEFONE) VALUES (:ID_TELEFONE_ENTIDADE, :ID_ENTIDADE, :TIPO_TELEFONE,"
                                  " :DDI, :DDD, :NUMERO_TELEFONE)");
  // ID_ENTIDADE is left out of the SET list, so a phone stays with its entity.
  Upd_Telefones.ModifySQL.SetText("UPDATE TALVO_VEN.TELEFONE_ENTIDADE SET TIPO_TELEFONE = :TIPO_TELEFONE, DDI = :DDI,"
                                  " DDD = :DDD, NUMERO_TELEFONE = :NUMERO_TELEFONE"
                                  " WHERE ID_TELEFONE_ENTIDADE = :OLD_ID_TELEFONE_ENTIDADE");
  Upd_Telefones.DeleteSQL.SetText("DELETE FROM TALVO_VEN.TELEFONE_ENTIDADE WHERE ID_TELEFONE_ENTIDADE = :OLD_ID_TELEFONE_ENTIDADE");

  // Same scheme as the phones, except that TIPO_MAIL is edited as the code itself; the grid column
  // shows the description through its pick list.
  Q_Email.SetCachedUpdates(true);
  Q_Email.SetUpdateObject(&Upd_Email);
  Q_Email.SQL().SetText(std::string("SELECT ") + kPRG + " E.ID_ENTIDADE_EMAIL, E.ID_ENTIDADE, E.TIPO_MAIL, E.EMAIL"
                        " FROM TALVO_VEN.ENTIDADE_EMAIL E WHERE E.ID_ENTIDADE = :id_entidade ORDER BY E.ID_ENTIDADE_EMAIL");
  Upd_Email.InsertSQL.SetText("INSERT INTO TALVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL)"
                              " VALUES (:ID_ENTIDADE_EMAIL, :ID_ENTIDADE, :TIPO_MAIL, :EMAIL)");
  Upd_Email.ModifySQL.SetText("UPDATE TALVO_VEN.ENTIDADE_EMAIL SET TIPO_MAIL = :TIPO_MAIL, EMAIL = :EMAIL"
                              " WHERE ID_ENTIDADE_EMAIL = :OLD_ID_ENTIDADE_EMAIL");
  Upd_Email.DeleteSQL.SetText("DELETE FROM TALVO_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE_EMAIL = :OLD_ID_ENTIDADE_EMAIL");

  // --- screen -------------------------------------------------------------------
  pnlInativa = new ui::Panel(this, "pnlInativa", this);
  pnlInativa->SetCaption("ENTIDADE INATIVADA");
  pnlInativa->SetColor(QColor(220, 40, 40));
  pnlInativa->SetFontColor(Qt::white);
  pnlInativa->SetFontBold(true);
  pnlInativa->SetAlign(ui::Align::Top);
  pnlInativa->SetHeight(24);
  pnlInativa->SetVisible(false);
  // Not aligned to an edge like the other panel, so it lies over the pages; SpeedButton1Click
  // raises it to the front when it is needed.
  pnlConsultaSefaz = new ui::Panel(this, "pnlConsultaSefaz", this);
  pnlConsultaSefaz->SetCaption("Realizando consulta na SEFAZ, por favor aguarde!");
  pnlConsultaSefaz->SetFontBold(true);
  pnlConsultaSefaz->SetBounds(200, 200, 420, 60);
  pnlConsultaSefaz->SetVisible(false);
  PageControl1 = new ui::PageControl(this, "PageControl1", this);
  PageControl1->SetAlign(ui::Align::Client);
  tsDados = new ui::TabSheet(this, "tsDados", PageControl1);
  tsDados->SetCaption("Dados");
  tsTelefones = new ui::TabSheet(this, "tsTelefones", PageControl1);
  tsTelefones->SetCaption("&Telefones");
  tsEmail = new ui::TabSheet(this, "tsEmail", PageControl1);
  tsEmail->SetCaption("E&mail");

  auto rotulo = [this](const char* nome, const std::string& texto, int x, int y, QWidget* pai = nullptr) {
    auto* l = new ui::Label(this, nome, pai ? pai : tsDados);
    l->SetCaption(texto);
    l->SetBounds(x, y, 120, 14);
    return l;
  };
  // The helpers put a control on tsDados unless another parent is given, and bind it to
  // DS_Entidade. Their coordinates are the raw ones, before the shift applied to the whole page
  // further down.
  auto edit = [this](const char* nome, const char* campo, int x, int y, int w, QWidget* pai = nullptr) {
    auto* e = new ui::DBEdit(this, nome, pai ? pai : tsDados);
    e->SetBounds(x, y, w, 21);
    e->SetField(ui::BindField(&DS_Entidade, campo));
    return e;
  };
  auto caixa = [this](const char* nome, const char* campo, const std::string& texto, int x, int y, int w,
                      QWidget* pai = nullptr) {
    auto* c = new ui::DBCheckBox(this, nome, pai ? pai : tsDados);
    c->SetCaption(texto);
    c->SetBounds(x, y, w, 18);
    c->SetField(ui::BindField(&DS_Entidade, campo));
    return c;
  };
  rotulo("lbEntidade", "Entidade", 8, 6);
  dbeEntidade = edit("dbeEntidade", "CODIGO_ENTIDADE", 8, 22, 80);
  lbCadastro = new ui::DBText(this, "lbCadastro", tsDados);
  lbCadastro->SetBounds(96, 26, 240, 14);
  lbCadastro->SetField(ui::BindField(&DS_Entidade, "CADASTRO"));
  dbrgFormaJuridica = new ui::DBRadioGroup(this, "dbrgFormaJuridica", tsDados);
  dbrgFormaJuridica->SetCaption("Tipo Entidade");
  dbrgFormaJuridica->SetItems({"Pessoa Jurídica", "Pessoa Física", "Exterior"});
  // Matched with the captions by position: the first button stores "J", the second "F" and the
  // third "E". The rest of the form compares with these letters.
  dbrgFormaJuridica->Values = {"J", "F", "E"};
  dbrgFormaJuridica->SetColumns(3);
  dbrgFormaJuridica->SetBounds(344, 0, 380, 52);
  dbrgFormaJuridica->SetField(ui::BindField(&DS_Entidade, "TIPO_ENTIDADE"));
  lbCPF_CNPJ = rotulo("lbCPF_CNPJ", "CNPJ", 8, 48);
  dbeCPF_CNPJ = edit("dbeCPF_CNPJ", "CPF_CNPJ", 8, 64, 150);
  sbPesquisaCPF_CNPJ = new ui::SpeedButton(this, "sbPesquisaCPF_CNPJ", tsDados);
  sbPesquisaCPF_CNPJ->SetCaption("...");
  sbPesquisaCPF_CNPJ->SetHint("Pesquisa CPF/CNPJ existente");
  sbPesquisaCPF_CNPJ->SetBounds(160, 64, 22, 21);
  CB_DocumentoTemporario = caixa("CB_DocumentoTemporario", "DOCUMENTO_TEMPORARIO", "Doc. Temporário", 188, 66, 110);
  lbRG_IE = rotulo("lbRG_IE", "Inscrição Estadual", 304, 48);
  dbeRG_IE = edit("dbeRG_IE", "RG_INSCRICAO", 304, 64, 130);
  rotulo("lbIE_MUNI", "Inscr. Municipal", 440, 48);
  DBIE_MUNI = edit("DBIE_MUNI", "INSCRICAO_MUNICIPAL", 440, 64, 120);
  lbRG = rotulo("lbRG", "RG", 566, 48);
  DBERG = edit("DBERG", "NUMERO_RG", 566, 64, 150);
  lbRazaoSocial = rotulo("lbRazaoSocial", "Razão Social", 8, 90);
  dbeRazaoSocial = edit("dbeRazaoSocial", "NOME", 8, 106, 350);
  rotulo("lbNomeFantasia", "Nome de Fantasia", 366, 90);
  dbeNomeFantasia = edit("dbeNomeFantasia", "FANTASIA", 366, 106, 350);
  rotulo("lbCEP", "CEP", 8, 132);
  dbeCEP = edit("dbeCEP", "CEP", 8, 148, 80);
  sbPesquisaCEP = new ui::SpeedButton(this, "sbPesquisaCEP", tsDados);
  sbPesquisaCEP->SetCaption("...");
  sbPesquisaCEP->SetBounds(90, 148, 22, 21);
  sbCadastroCep = new ui::SpeedButton(this, "sbCadastroCep", tsDados);
  sbCadastroCep->SetCaption("Cadastrar Cep");
  sbCadastroCep->SetBounds(114, 148, 90, 21);
  rotulo("lbEndereco", "Endereço/Número", 210, 132);
  dbeEndereco = edit("dbeEndereco", "ENDERECO", 210, 148, 400);
  DBENUMERO = edit("DBENUMERO", "NUMERO", 616, 148, 100);
  lbComplemento = rotulo("lbComplemento", "Complemento", 8, 174);
  DBECOMPLEMENTOENDERECO = edit("DBECOMPLEMENTOENDERECO", "COMPLEMENTO_ENDERECO", 8, 190, 300);
  rotulo("lbBairro", "Bairro", 8, 216);
  dbeBairro = edit("dbeBairro", "BAIRRO", 8, 232, 220);
  rotulo("lbCidade", "Cidade / UF", 234, 216);
  dbeCidade = edit("dbeCidade", "CIDADE", 234, 232, 220);
  dbeUF = edit("dbeUF", "UF", 458, 232, 34);
  rotulo("lbPais", "País", 500, 216);
  DBEPais = edit("DBEPais", "CODIGO_PAIS", 500, 232, 50);
  b_pais = new ui::SpeedButton(this, "b_pais", tsDados);
  b_pais->SetCaption("...");
  b_pais->SetBounds(552, 232, 22, 21);
  lbDescricaoPais = new ui::DBText(this, "lbDescricaoPais", tsDados);
  lbDescricaoPais->SetBounds(580, 236, 140, 14);
  lbDescricaoPais->SetField(ui::BindField(&DS_Entidade, "DESCRICAO_PAIS"));
  lbTelefone = rotulo("lbTelefone", "Telefone", 8, 258);
  dbeTelefone = edit("dbeTelefone", "FONE", 8, 274, 130);
  lbFAX = rotulo("lbFAX", "FAX", 146, 258);
  dbeFAX = edit("dbeFAX", "FAX", 146, 274, 130);
  lbCelular = rotulo("lbCelular", "Celular", 284, 258);
  DBEdit1 = edit("DBEdit1", "CELULAR", 284, 274, 130);
  rotulo("lbCaixaPostal", "Caixa Postal", 422, 258);
  edit("DBCaixaPostal", "CAIXA_POSTAL", 422, 274, 90);
  rotulo("lbCodigoIntegracao", "Código Integração", 520, 258);
  DBCodigoIntegracao = edit("DBCodigoIntegracao", "CODIGO_ANTIGO", 520, 274, 120);
  rotulo("lbEmail", "E-Mail", 8, 300);
  dbeEmail = edit("dbeEmail", "E_MAIL", 8, 316, 350);
  dbeEmail->SetCharCase(ui::CharCase::Lower);
  rotulo("lbContato", "Contato", 366, 300);
  DBContato = new ui::DBMemo(this, "DBContato", tsDados);
  DBContato->SetBounds(366, 316, 350, 40);
  DBContato->SetField(ui::BindField(&DS_Entidade, "CONTATO"));
  DBContato->SetMaxLength(150);  // as the column holds
  rotulo("lbObservacao", "Observação", 8, 342);
  dbeObservacao = new ui::DBMemo(this, "dbeObservacao", tsDados);
  dbeObservacao->SetBounds(8, 358, 350, 40);
  dbeObservacao->SetField(ui::BindField(&DS_Entidade, "OBSERVACAO"));
  gbDadosAdicionais = new ui::GroupBox(this, "gbDadosAdicionais", tsDados);
  gbDadosAdicionais->SetCaption("Dados Adicionais");
  gbDadosAdicionais->SetBounds(366, 362, 350, 70);
  CkSimplesNacional = caixa("CkSimplesNacional", "SIMPLES_NACIONAL", "Optante Simples Nacional", 8, 20, 170,
                            gbDadosAdicionais);
  SpeedButton1 = new ui::SpeedButton(this, "SpeedButton1", gbDadosAdicionais);
  SpeedButton1->SetCaption("Obter dados na SEFAZ e atualizar");
  SpeedButton1->SetBounds(8, 42, 210, 22);
  lbNascimento = rotulo("lbNascimento", "Data Nascimento", 8, 20, gbDadosAdicionais);
  DBDateEdit1 = new ui::DBDateEdit(this, "DBDateEdit1", gbDadosAdicionais);
  DBDateEdit1->SetBounds(8, 38, 100, 21);
  DBDateEdit1->SetField(ui::BindField(&DS_Entidade, "DATA_NASCIMENTO"));
  CB_NaoContribuenteICMS = caixa("CB_NaoContribuenteICMS", "NAO_CONTRIBUINTE_ICMS", "Não contribuinte de ICMS", 8, 404,
                                 180);
  chkParteRelacional = caixa("chkParteRelacional", "PARTE_RELACIONADA", "Parte Relacionada", 192, 404, 150);
  pnlRegimeEspecial = new ui::Panel(this, "pnlRegimeEspecial", tsDados);
  pnlRegimeEspecial->SetBounds(8, 422, 200, 20);
  chkRegimeEspecial = caixa("chkRegimeEspecial", "REGIME_ESPECIAL", "Regime Especial", 0, 0, 150, pnlRegimeEspecial);

  gbTipos = new ui::GroupBox(this, "gbTipos", tsDados);
  gbTipos->SetCaption("Tipos da Entidade");
  gbTipos->SetBounds(8, 446, 708, 96);
  rgTipos = new ui::RadioGroup(this, "rgTipos", gbTipos);
  std::vector<std::string> nomes;
  for (const auto& t : kTipos) nomes.push_back(t.nome);
  rgTipos->SetItems(nomes);
  rgTipos->SetColumns(5);
  rgTipos->SetBounds(28, 16, 560, 72);
  for (int i = 0; i < teQuantidade; ++i) {
    cbTipos[i] = new ui::CheckBox(this, kTipos[i].caixa, gbTipos);
    cbTipos[i]->SetBounds(8 + (i / 5) * 0, 34 + (i % 5) * 0, 16, 16);
    // The boxes are neither shown nor clickable, but they hold the state: MarcaTiposEntidade sets
    // them, and saving, closing and B_Novo read them to see whether the entity has a role at all.
    cbTipos[i]->SetEnabled(false);
    cbTipos[i]->SetVisible(false);  // the marks are drawn on the radio buttons' captions
  }
  bbEditTipoEntidade = new ui::Button(this, "bbEditTipoEntidade", gbTipos);
  bbEditTipoEntidade->SetCaption("&Detalhe");
  bbEditTipoEntidade->SetBounds(600, 20, 96, 26);
  bbEditTipoEntidade->SetEnabled(false);
  bbDelTipoEntidade = new ui::Button(this, "bbDelTipoEntidade", gbTipos);
  bbDelTipoEntidade->SetCaption("&Excluir");
  bbDelTipoEntidade->SetBounds(600, 54, 96, 26);
  bbDelTipoEntidade->SetEnabled(false);

  gridTelefones = new ui::GridTableView(this, "gridTelefones", tsTelefones);
  gridTelefones->SetBounds(8, 40, 600, 300);
  for (const auto& [campo, titulo] : std::vector<std::pair<const char*, const char*>>{
           {"DESCRICAO_TIPO", "Tipo"}, {"DDI", "DDI"}, {"DDD", "DDD"}, {"NUMERO_TELEFONE", "Número"}}) {
    auto* c = new ui::GridColumn(this, std::string("gridTelefones") + campo, gridTelefones, campo);
    c->SetCaption(titulo);
    // The phone number gets the wide column; the other three share one width.
    c->SetWidth(campo == std::string("NUMERO_TELEFONE") ? 200 : 110);
  }
  gridTelefones->SetDataSource(&DS_Telefones);
  gridTelefones->SetEditable(true);
  B_Adiciona = new ui::SpeedButton(this, "B_Adiciona", tsTelefones);
  B_Adiciona->SetCaption("&Adiciona");
  B_Adiciona->SetHint("Inclui Itens Pedido");
  B_Adiciona->SetBounds(8, 8, 90, 26);
  B_Exclui = new ui::SpeedButton(this, "B_Exclui", tsTelefones);
  B_Exclui->SetCaption("E&xclui");
  B_Exclui->SetHint("Exclui Itens Pedido");
  B_Exclui->SetBounds(104, 8, 90, 26);
  gridEmails = new ui::GridTableView(this, "gridEmails", tsEmail);
  gridEmails->SetBounds(8, 40, 600, 300);
  for (const auto& [campo, titulo] :
       std::vector<std::pair<const char*, const char*>>{{"TIPO_MAIL", "Tipo"}, {"EMAIL", "E-Mail"}}) {
    // The component name is the grid's name followed by the field's, as in gridEmailsTIPO_MAIL.
    // CarregaTiposEmail finds the column by exactly that name.
    auto* c = new ui::GridColumn(this, std::string("gridEmails") + campo, gridEmails, campo);
    c->SetCaption(titulo);
    c->SetWidth(campo == std::string("EMAIL") ? 400 : 150);
  }
  gridEmails->SetDataSource(&Ds_emails);
  gridEmails->SetEditable(true);
  SpeedButton24 = new ui::SpeedButton(this, "SpeedButton24", tsEmail);
  SpeedButton24->SetCaption("&Adiciona");
  SpeedButton24->SetBounds(8, 8, 90, 26);
  SpeedButton25 = new ui::SpeedButton(this, "SpeedButton25", tsEmail);
  SpeedButton25->SetCaption("E&xclui");
  SpeedButton25->SetBounds(104, 8, 90, 26);

  // Room for the kind group above the document row; the rows below the
  // complement are kept with their tops, so they can close the gap it leaves.
  for (ui::Control* c : ui::ChildControls(tsDados)) {
    // The kind group is what the room is made for, so it keeps its place.
    if (c == dbrgFormaJuridica) continue;
    // A document label at 48 moves to 56, while the registration text at 26 stays.
    if (c->Top() >= 46) c->SetTop(c->Top() + 8);
    // Tested after the shift: the district label goes from 216 to 224 and is remembered, while the
    // complement's label and edit end at 182 and 198 and are not. dbrgFormaJuridicaClick moves the
    // remembered controls later.
    if (c->Top() >= 224) topos_.emplace_back(c, c->Top());
  }

  // --- events -------------------------------------------------------------------
  OnCreate = ui::Handler(this, &TF_Entidade2_Detalhe::FormCreate);
  OnShow = ui::Handler(this, &TF_Entidade2_Detalhe::FormShow);
  OnCloseQuery = [this](ui::Component* s, bool& pode) { FormCloseQuery(s, pode); };
  OnClose = [this](ui::Component* s, ui::CloseAction& a) { FormClose(s, a); };
  B_Novo->OnClick = ui::Handler(this, &TF_Entidade2_Detalhe::B_NovoClick);
  B_Grava->OnClick = ui::Handler(this, &TF_Entidade2_Detalhe::B_GravaClick);
  B_Sair->OnClick = ui::Handler(this, &TF_Entidade2_Detalhe::B_SairClick);
  // The menu entries press the buttons instead of calling the handlers, so both ways in go through
  // the same control.
  Novo1->OnClick = [this](ui::Component*) { B_Novo->Click(); };
  Grava1->OnClick = [this](ui::Component*) { B_Grava->Click(); };
  Sair1->OnClick = [this](ui::Component*) { B_Sair->Click(); };
  B_Historico->OnClick = ui::Handler(this, &TF_Entidade2_Detalhe::B_HistoricoClick);
  B_Bloquear->OnClick = ui::Handler(this, &TF_Entidade2_Detalhe::B_BloquearClick);
  dbrgFormaJuridica->OnClick = ui::Handler(this, &TF_Entidade2_Detalhe::dbrgFormaJuridicaClick);
  dbrgFormaJuridica->OnExit = ui::Handler(this, &TF_Entidade2_Detalhe::dbrgFormaJuridicaExit);
  dbeCPF_CNPJ->OnExit = ui::Handler(this, &TF_Entidade2_Detalhe::dbeCPF_CNPJExit);
  sbPesquisaCPF_CNPJ->OnClick = ui::Handler(this, &TF_Entidade2_Detalhe::sbPesquisaCPF_CNPJClick);
  dbeRG_IE->OnExit = ui::Handler(this, &TF_Entidade2_Detalhe::dbeRG_IEExit);
  DBIE_MUNI->OnExit = ui::Handler(this, &TF_Entidade2_Detalhe::dbeRG_IEExit);
  // The three registration fields share one filter, which keeps punctuation from being typed.
  for (ui::DBEdit* e : {DBERG, dbeRG_IE, DBIE_MUNI}) e->OnKeyPress = ui::KeyHandler(this, &TF_Entidade2_Detalhe::dbeRG_IEKeyPress);
  dbeCEP->OnExit = ui::Handler(this, &TF_Entidade2_Detalhe::dbeCEPExit);
  sbPesquisaCEP->OnClick = ui::Handler(this, &TF_Entidade2_Detalhe::sbPesquisaCEPClick);
  sbCadastroCep->OnClick = ui::Handler(this, &TF_Entidade2_Detalhe::sbCadastroCepClick);
  b_pais->OnClick = ui::Handler(this, &TF_Entidade2_Detalhe::b_paisClick);
  DBEPais->OnExit = ui::Handler(this, &TF_Entidade2_Detalhe::DBEPaisExit);
  SpeedButton1->OnClick = ui::Handler(this, &TF_Entidade2_Detalhe::SpeedButton1Click);
  dbeRazaoSocial->OnExit = ui::Handler(this, &TF_Entidade2_Detalhe::dbeRazaoSocialExit);
  dbeTelefone->OnExit = ui::Handler(this, &TF_Entidade2_Detalhe::dbeTelefoneExit);
  dbeFAX->OnExit = ui::Handler(this, &TF_Entidade2_Detalhe::dbeFAXExit);
  DBEdit1->OnExit = ui::Handler(this, &TF_Entidade2_Detalhe::DBEdit1Exit);
  rgTipos->OnClick = ui::Handler(this, &TF_Entidade2_Detalhe::rbTipoClick);
  bbEditTipoEntidade->OnClick = ui::Handler(this, &TF_Entidade2_Detalhe::bbEditTipoEntidadeClick);
  bbDelTipoEntidade->OnClick = ui::Handler(this, &TF_Entidade2_Detalhe::bbDelTipoEntidadeClick);
  B_Adiciona->OnClick = ui::Handler(this, &TF_Entidade2_Detalhe::B_AdicionaClick);
  Adiciona1->OnClick = ui::Handler(this, &TF_Entidade2_Detalhe::B_AdicionaClick);
  B_Exclui->OnClick = ui::Handler(this, &TF_Entidade2_Detalhe::B_ExcluiTelefoneClick);
  Exclui1->OnClick = ui::Handler(this, &TF_Entidade2_Detalhe::B_ExcluiTelefoneClick);
  SpeedButton24->OnClick = ui::Handler(this, &TF_Entidade2_Detalhe::SpeedButton24Click);
  SpeedButton25->OnClick = ui::Handler(this, &TF_Entidade2_Detalhe::SpeedButton25Click);

  qryEntidade.BeforePost = [this](db::DataSet& ds) { qryEntidadeBeforePost(ds); };
  // A new record starts as "J", and the layout and checks read the kind from this field, so it has
  // to be set before they run.
  qryEntidade.OnNewRecord = [this](db::DataSet& ds) {
    ds.FieldByName("TIPO_ENTIDADE").SetAsString("J");
    ds.FieldByName("APROVACAO").SetAsString("S");
  };
  // Fills in what the user does not type. The date and time come from the server and not from the
  // workstation, and CADASTRO is set only so that the screen shows the text the query would build
  // after a reload.
  qryEntidade.AfterInsert = [](db::DataSet& ds) {
    const db::TDateTime agora = DataHoraServidor();
    const std::string usuario = UsuarioAtual();
    ds.FieldByName("CADASTRO").SetAsString(usuario + " - " + db::FormatDateTime("dd/mm/yyyy", agora));
    // The whole part of the value is the day: 45000.75 is stored as 45000, so a registration date
    // has no time of day. ValidaEmailFaturamento compares it with a start date.
    ds.FieldByName("DATA_CADASTRO").SetAsDateTime(static_cast<double>(static_cast<int64_t>(agora)));
    ds.FieldByName("USUARIO").SetAsString(usuario);
    for (const char* c : {"REGIME_ESPECIAL", "DOCUMENTO_TEMPORARIO", "SIMPLES_NACIONAL", "NAO_CONTRIBUINTE_ICMS",
                          "PARTE_RELACIONADA"})
      ds.FieldByName(c).SetAsInteger(0);
    ds.FieldByName("ATIVA").SetAsInteger(1);
    // The key is drawn as soon as the record opens, because phones and e-mails need it for their
    // own rows. The entity code starts out with the same number.
    const double id = ProximaSequencia("TALVO_VEN.SQ_ENTIDADE");
    ds.FieldByName("ID_ENTIDADE").SetAsFloat(id);
    ds.FieldByName("CODIGO_ENTIDADE").SetAsFloat(id);
  };
  DS_Entidade.OnStateChange = [this](db::DataSource&) { EstadoMudou(); };
  Ds_emails.OnStateChange = [this](db::DataSource&) {
    const auto s = Q_Email.State();
    B_Grava->SetEnabled(s == db::DataSetState::Edit || s == db::DataSetState::Insert);
  };
  // The phone takes its key from the sequence and its owner from the entity on screen, so an
  // entity record must be open before a phone is added.
  Q_Telefones.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("ID_TELEFONE_ENTIDADE").SetAsFloat(ProximaSequencia("TALVO_VEN.SQ_TELEFONE_ENTIDADE"));
    ds.FieldByName("ID_ENTIDADE").SetValue(qryEntidade.FieldByName("ID_ENTIDADE").Value());
  };
  // The order matters: BeforePost tries to save the entity and settles the type code, then
  // AfterPost writes the phone row. A refusal in BeforePost means that nothing is written.
  Q_Telefones.BeforePost = [this](db::DataSet& ds) { Q_TelefonesBeforePost(ds); };
  Q_Telefones.AfterPost = [this](db::DataSet&) { GravaLinha(Q_Telefones, Upd_Telefones); };
  Q_Telefones.AfterDelete = [this](db::DataSet&) { GravaLinha(Q_Telefones, Upd_Telefones); };
  // The check is attached to the field at each open and runs when a number is entered, with mode 1
  // for the grid's wording.
  Q_Telefones.AfterOpen = [this](db::DataSet& ds) {
    ds.FieldByName("NUMERO_TELEFONE").OnValidate = [this](db::Field& f) { ValidaTelefone(1, f.AsString(), "T"); };
  };
  // The parameter is set here, so callers just close and reopen the query to follow the entity;
  // for Q_Telefones they set it themselves. With no entity open the id is 0.
  Q_Email.BeforeOpen = [this](db::DataSet&) {
    Q_Email.ParamByName("id_entidade").SetValue(qryEntidade.Active() ? qryEntidade.FieldByName("ID_ENTIDADE").Value()
                                                                      : db::Value(0));
    CarregaTiposEmail();
  };
  // New e-mails start with type "FA", the type ValidaEmailFaturamento counts.
  Q_Email.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("ID_ENTIDADE").SetValue(qryEntidade.FieldByName("ID_ENTIDADE").Value());
    ds.FieldByName("ID_ENTIDADE_EMAIL").SetAsFloat(ProximaSequencia("TALVO_VEN.SQ_ENTIDADE_EMAIL"));
    ds.FieldByName("TIPO_MAIL").SetAsString("FA");
  };
  Q_Email.BeforePost = [this](db::DataSet& ds) { Q_EmailBeforePost(ds); };
  Q_Email.AfterPost = [this](db::DataSet&) { GravaLinha(Q_Email, Upd_Email); };
  Q_Email.AfterDelete = [this](db::DataSet&) { GravaLinha(Q_Email, Upd_Email); };
  F_Entidade2_Detalhe = this;
}

TF_Entidade2_Detalhe::~TF_Entidade2_Detalhe() {
  // Cleared only if it still points at this form, so that a second one built in the meantime stays
  // reachable.
  if (F_Entidade2_Detalhe == this) F_Entidade2_Detalhe = nullptr;
}

// Opens the settings and the role ids, which the other methods read. Q_Parametro_Setup must be
// open before PreparaDetalhe runs, because AbreConsultasTipos and CarregaPermissoesTipos take the
// ids from it.
void TF_Entidade2_Detalhe::FormCreate(ui::Component*) {
  Q_ConfigTalvo.Open();
  for (int i = 0; i < teQuantidade; ++i) {
    const char* params[teQuantidade] = {"CODIGO_TIPO_ASSESSOR",      "CODIGO_TIPO_CLIENTE",      "CODIGO_TIPO_FORNECEDOR",
                                        "CODIGO_TIPO_FUNCIONARIO",   "CODIGO_TIPO_PECUARISTA",   "CODIGO_TIPO_REPRESENTANTE",
                                        "CODIGO_TIPO_TRANSPORTADORA", "CODIGO_TIPO_COOPERADO",   "CODIGO_TIPO_TERCEIRO"};
    Q_Parametro_Setup.ParamByName(params[i]).SetAsInteger(kTipos[i].codigo);
  }
  Q_Parametro_Setup.Open();
  // The taxpayer and postal-code lookups are optional. Without a factory the pointers stay as they
  // are, and the methods that use a lookup test its pointer first.
  if (FabricaConsultaSefaz()) sefaz_ = FabricaConsultaSefaz()();
  if (FabricaConsultaCep()) cep_ = FabricaConsultaCep()();
  ativandoDaTelaVeiculos = false;
}

// --- helpers ---------------------------------------------------------------------

double TF_Entidade2_Detalhe::Config(const std::string& coluna) const {
  // A missing settings row reads as 0, so a comparison with 1 treats the option as switched off.
  if (!Q_ConfigTalvo.Active() || Q_ConfigTalvo.IsEmpty()) return 0;
  return Q_ConfigTalvo.FieldByName(coluna).AsFloat();
}

// An empty text means "not configured"; the callers that build captions then keep their built-in
// wording.
std::string TF_Entidade2_Detalhe::ConfigTexto(const std::string& coluna) const {
  if (!Q_ConfigTalvo.Active() || Q_ConfigTalvo.IsEmpty()) return {};
  return Q_ConfigTalvo.FieldByName(coluna).AsString();
}

// Gives an empty text while no entity is open, which matches none of the three kinds.
std::string TF_Entidade2_Detalhe::Tipo() const {
  return qryEntidade.Active() ? qryEntidade.FieldByName("TIPO_ENTIDADE").AsString() : std::string();
}

bool TF_Entidade2_Detalhe::EditandoEntidade() const {
  const auto s = qryEntidade.State();
  return s == db::DataSetState::Edit || s == db::DataSetState::Insert;
}

QRadioButton* TF_Entidade2_Detalhe::rb(TTipoEntidade tipo) const { return rgTipos->RadioButton(tipo); }

// Returns teQuantidade for "nothing selected". It is one past the last role, so callers must test
// for it before they index kTipos or qryTipos.
TTipoEntidade TF_Entidade2_Detalhe::TipoSelecionado() const {
  const int i = rgTipos->ItemIndex();
  return i < 0 || i >= teQuantidade ? teQuantidade : static_cast<TTipoEntidade>(i);
}

// Turns teQuantidade back into index -1 and then runs the click handler by hand, so that the
// Detalhe and Excluir buttons follow the new choice.
void TF_Entidade2_Detalhe::SelecionaTipo(TTipoEntidade tipo) {
  rgTipos->SetItemIndex(tipo == teQuantidade ? -1 : tipo);
  rbTipoClick(rgTipos);
}

void TF_Entidade2_Detalhe::Foca(ui::Control* controle) {
  // Focusing the control that has the focus would run its exit check again.
  if (!controle || !controle->Visible() || ActiveControl() == controle) return;
  FocaControle(controle);
}

// The common end of a failed check. It throws through ui::Abort and does not return, which is why
// callers write check after check without a return. A null control is accepted: the message
// appears and the focus stays where it is.
void TF_Entidade2_Detalhe::Para(ui::Control* foco, const std::string& texto, ui::MsgDlgType tipo) {
  ui::MessageDlg(texto, tipo, ui::mbOK);
  Foca(foco);
  ui::Abort();
}

void TF_Entidade2_Detalhe::EstadoMudou() {
  const auto s = qryEntidade.State();
  // Repeated notices of the same state are ignored; otherwise the remembered document could be
  // replaced in the middle of an edit.
  if (s == estadoAnterior_) return;
  // Keeps the document as it stood when the edit began and forgets it in the other states.
  // VerificaCpfCnpjDuplicado uses it to tell an old duplicate from a newly typed one.
  if (s == db::DataSetState::Edit && estadoAnterior_ != db::DataSetState::Edit)
    documentoAoEditar_ = qryEntidade.FieldByName("CPF_CNPJ").AsString();
  else if (s != db::DataSetState::Edit)
    documentoAoEditar_.clear();
  // Going from insert to browse means the new entity has been posted. From then on its kind and
  // code are fixed.
  if (estadoAnterior_ == db::DataSetState::Insert && s == db::DataSetState::Browse) {
    dbrgFormaJuridica->SetEnabled(false);
    dbeEntidade->SetReadOnly(true);
  }
  estadoAnterior_ = s;
  B_Grava->SetEnabled(s == db::DataSetState::Edit || s == db::DataSetState::Insert);
  HabilitaTiposEntidade();
}

// Sends the cached row to the database and then clears the cache. The database transaction stays
// open; the commit is left to ConfirmaTransacao.
void TF_Entidade2_Detalhe::GravaLinha(db::Query& q, db::UpdateSQL&) {
  q.ApplyUpdates();
  q.CommitUpdates();
}

// --- opening -------------------------------------------------------------------

void TF_Entidade2_Detalhe::AbreConsultasTipos(bool abre) {
  // Each query is closed first, so its new parameters lead to a fresh read. With abre false the
  // loop stops there and the role queries stay closed.
  for (int i = 0; i < teQuantidade; ++i) {
    db::Query& q = *qryTipos[i];
    q.Close();
    if (!abre) continue;
    const db::Value id = qryEntidade.Active() ? qryEntidade.FieldByName("ID_ENTIDADE").Value() : db::Value(0);
    // For a new entity the loaded row is empty and its id null; 0 is searched for instead.
    q.ParamByName("ID_ENTIDADE").SetValue(id.IsNull() ? db::Value(0) : id);
    // These two are the role queries whose SQL has the parameter for the role id.
    if (i == teAssessor || i == tePecuarista)
      q.ParamByName("ID_TIPO_ENTIDADE").SetValue(Q_Parametro_Setup.FieldByName(kTipos[i].colunaId).Value());
    q.Open();
  }
}

// The order carries the method: the role queries are closed, the entity is read, and the roles are
// opened with its id. Insert comes after that, when the roles have already been read for the row
// that was loaded, and marks and permissions follow. B_NovoClick calls it with 0 and true; the
// role dialogs call it with the current id and false to read everything again.
void TF_Entidade2_Detalhe::PreparaDetalhe(int IDEnt, bool Insere) {
  AbreConsultasTipos(false);
  qryEntidade.Close();
  qryEntidade.ParamByName("ID_ENTIDADE").SetAsInteger(IDEnt);
  qryEntidade.Open();
  // Starts the comparison in EstadoMudou from the state just after opening, so that the Insert
  // below is seen as a change.
  estadoAnterior_ = qryEntidade.State();
  AbreConsultasTipos(true);
  if (Insere) qryEntidade.Insert();
  // The permissions must be known before the marks, because MarcaTiposEntidade goes on to enable
  // the role buttons by them.
  CarregaPermissoesTipos();
  MarcaTiposEntidade();
  // Keeps one transaction open for the whole dialog, so the entity, its phones, its e-mails and
  // its roles can be committed together.
  if (qryEntidade.Active() && !DataModule_Library->Database1.InTransaction())
    DataModule_Library->Database1.StartTransaction();
}

void TF_Entidade2_Detalhe::FormShow(ui::Component*) {
  resize(745, height());
  // A postal code can be registered by hand only where the codes come from the local table and not
  // from the web service.
  sbCadastroCep->SetVisible(Config("UTILIZA_WEBSERVICE_CEP") == 0);
  PageControl1->SetActivePage(tsDados);
  // The two masks must be loaded before dbrgFormaJuridicaClick is called below, since it puts them
  // on the document field.
  auto mascaras = DataModule_Library->Database1.Session().Prepare(
      std::string("select ") + kPRG + " mascara_cnpj, mascara_cpf from talvo.config_talvo");
  if (mascaras.Step()) {
    MASK_CNPJ = mascaras.Column(0).AsString();
    MASK_CPF = mascaras.Column(1).AsString();
  }
  dbrgFormaJuridicaClick(dbrgFormaJuridica);
  // The kind of an existing entity does not change. The focus goes to the document if it can be
  // edited, otherwise to the registration beside it.
  if (situacao == "A") {
    dbrgFormaJuridica->SetEnabled(false);
    if (dbeCPF_CNPJ->Enabled() && !dbeCPF_CNPJ->ReadOnly())
      dbeCPF_CNPJ->SetFocus();
    else
      dbeRG_IE->SetFocus();
  }
  // The entity code can be typed only for a new record.
  dbeEntidade->SetReadOnly(situacao != "N");
  pnlRegimeEspecial->SetVisible(TemTipo(tePecuarista));
  // With telemarketing the entity has a list of phones on its own tab; without it, it has the
  // three single fields. One or the other is shown, and the phone checks in qryEntidadeBeforePost
  // and FormClose follow the same setting.
  const bool telemarketing = Config("UTILIZA_TELEMARKETING") == 1;
  tsTelefones->SetTabVisible(telemarketing);
  for (ui::Control* c : std::initializer_list<ui::Control*>{dbeTelefone, dbeFAX, DBEdit1, lbTelefone, lbFAX, lbCelular})
    c->SetVisible(!telemarketing);
  Q_Telefones.Close();
  Q_Telefones.ParamByName("ID_ENTIDADE").SetValue(qryEntidade.FieldByName("ID_ENTIDADE").Value());
  Q_Telefones.Open();
  if (qryEntidade.Active() && !DataModule_Library->Database1.InTransaction())
    DataModule_Library->Database1.StartTransaction();
  if (situacao == "A") {
    // The document may change only when every setup item of the user for the entity's roles allows it.
    std::string codigos;
    // Collects the codes of the roles held: a client who is also a supplier gives "1,3". They come
    // from the table in this file and not from input, so they can be joined into the SQL text.
    for (int i = 0; i < teQuantidade; ++i)
      if (TemTipo(static_cast<TTipoEntidade>(i)))
        codigos += (codigos.empty() ? "" : ",") + std::to_string(kTipos[i].codigo);
    // An empty IN () is not valid SQL, so an entity without roles searches for code 0.
    if (codigos.empty()) codigos = "0";
    auto q = DataModule_Library->Database1.Session().Prepare(
        "SELECT I.ALTERA_CPF_CNPJ FROM TALVO_VEN.SETUP_ENTIDADE S, TALVO_VEN.ITEM_SETUP_ENTIDADE I, TALVO_VEN.TIPO_ENTIDADE T"
        " WHERE S.ID_SETUP_ENTIDADE = I.ID_SETUP_ENTIDADE AND I.ID_TIPO_ENTIDADE = T.ID_TIPO_ENTIDADE"
        "   AND T.CODIGO_TIPO_ENTIDADE IN (" + codigos + ")"
        "   AND UPPER(S.USERNAME)      = USER ORDER BY I.ALTERA_CPF_CNPJ");
    // The rows are sorted upwards, so the first holds the lowest value and a single 0 among
    // several roles locks the document. If there is no row, the field keeps the state it had.
    if (q.Step()) {
      const bool altera = q.Column(0).AsInteger() != 0;
      dbeCPF_CNPJ->SetEnabled(altera);
      dbeCPF_CNPJ->SetReadOnly(!altera);
    }
  }
  CB_DocumentoTemporario->SetVisible(LeConfiguracao("UTILIZA_CONTROLE_CNPJ_TEMP").AsFloat() != 0);
  // Reopened so that BeforeOpen picks up the id of the entity now shown.
  Q_Email.Close();
  Q_Email.Open();
  AplicaAtivacao();
  B_Grava->SetEnabled(EditandoEntidade());
}

void TF_Entidade2_Detalhe::AplicaAtivacao() {
  // An entity whose ATIVA is null counts as active, and HabilitaTiposEntidade reads it the same
  // way.
  const bool ativa = qryEntidade.FieldByName("ATIVA").IsNull() || qryEntidade.FieldByName("ATIVA").AsInteger() != 0;
  // B_BloquearClick reads this caption to know which way to switch, so the two texts belong to its
  // logic as well.
  B_Bloquear->SetCaption(ativa ? "&Inativar" : "&Ativar");
  pnlInativa->SetVisible(!ativa);
  // Switches the whole page at once, without regard to the single locks. For an active entity the
  // lines below therefore run the kind layout again and set the locks on kind and code anew.
  HabilitaControles(tsDados, ativa);
  gridTelefones->SetEditable(ativa);
  gridEmails->SetEditable(ativa);
  for (ui::Control* c : std::initializer_list<ui::Control*>{B_Adiciona, B_Exclui, SpeedButton24, SpeedButton25})
    c->SetEnabled(ativa);
  if (!ativa) {
    B_Novo->SetEnabled(false);
    B_Grava->SetEnabled(false);
  } else {
    B_Novo->SetEnabled(true);
    dbrgFormaJuridicaClick(dbrgFormaJuridica);
    if (situacao == "A") dbrgFormaJuridica->SetEnabled(false);
    dbeEntidade->SetReadOnly(situacao != "N");
  }
  // Leaving, looking at the history and switching the state stay possible for an inactive entity;
  // otherwise it could not be activated again.
  B_Sair->SetEnabled(true);
  B_Historico->SetEnabled(true);
  B_Bloquear->SetEnabled(true);
  HabilitaTiposEntidade();
}

// --- kind layout -------------------------------------------------------------------

void TF_Entidade2_Detalhe::dbrgFormaJuridicaClick(ui::Component*) {
  // The layout reads and writes fields of the entity, so it needs an open query.
  if (!qryEntidade.Active()) return;
  const bool inserindo = qryEntidade.State() == db::DataSetState::Insert;
  const bool editando = EditandoEntidade();
  // Starts from the domestic postal code; the branch for foreign entities takes it away again
  // further down.
  dbeCEP->SetEditMask("00000\\-000;1;_");
  dbeCEP->SetEnabled(true);
  sbPesquisaCEP->SetEnabled(true);
  const int pais = PaisEmpresa();
  // An empty kind is laid out as a legal entity, the same as the default of a new record.
  const std::string tipo = Tipo().empty() ? "J" : Tipo();
  auto f = [this](const char* c) -> db::Field& { return qryEntidade.FieldByName(c); };
  auto descricaoPais = [this, &f] {
    f("DESCRICAO_PAIS").SetValue(BuscaCampo("TALVO_FIS.PAIS", "DESCRICAO", "CODIGO_PAIS", f("CODIGO_PAIS").AsString()));
  };
  // In a new record a change of kind drops both numbers, since a CNPJ does not fit the mask or the
  // check of a CPF. On a stored entity they are kept.
  if (inserindo) {
    f("CPF_CNPJ").Clear();
    f("RG_INSCRICAO").Clear();
  }
  // Fills in "ISENTO" only where nothing but blanks is present, so a number already typed is kept.
  auto isentoSeVazio = [&] {
    if (editando && Trim(f("RG_INSCRICAO").AsString()).empty()) f("RG_INSCRICAO").SetAsString("ISENTO");
  };
  lbRG_IE->SetCaption("Inscrição Estadual");
  // Read before the code below fills in a country, so that it tells how the row arrived.
  const bool paisVazio = f("CODIGO_PAIS").IsNull();
  if (tipo == "J" || tipo == "F") {
    // 55 is the country code this form treats as Brazil, and it is the company's country, not the
    // entity's.
    const bool brasil = pais == 55;
    const bool juridica = tipo == "J";
    // For a legal entity of a Brazilian company the search button is hidden; for a person, or
    // outside Brazil, it is offered.
    sbPesquisaCPF_CNPJ->SetVisible(!(juridica && brasil));
    // Four cases: CNPJ or CPF mask in Brazil, and the two configured masks elsewhere. An empty
    // setting gives an empty mask.
    std::string mascara = juridica ? (brasil ? MASK_CNPJ : ConfigTexto("EXTERIOR_MASCARA_PESSOA_JURID"))
                                   : (brasil ? MASK_CPF : ConfigTexto("EXTERIOR_MASCARA_PESSOA_FISICA"));
    dbeCPF_CNPJ->SetEditMask(mascara);
    std::string rotulo = juridica ? "CNPJ" : "CPF";
    if (!brasil) {
      // Outside Brazil the caption can be configured for each kind; if it is left empty, CNPJ or
      // CPF stays.
      const std::string configurado =
          ConfigTexto(juridica ? "NOMENCLATURA_REGISTRO_EXTERIOR" : "EXTERIOR_NOMENCLATURA_FISICA");
      if (!configurado.empty()) rotulo = configurado;
    }
    lbCPF_CNPJ->SetCaption(rotulo);
    lbRazaoSocial->SetCaption(juridica && brasil ? "Razão Social" : "Nome");
    // City and state are filled in from the postal code for these two kinds, so they are not
    // typed.
    dbeCidade->SetReadOnly(true);
    dbeUF->SetReadOnly(true);
    // A Brazilian company sees the country locked, with one exception: a stored entity without a
    // country may be given one. A new entity gets 55 a few lines below and stays locked.
    const bool paisEditavel = !brasil || (paisVazio && !inserindo);
    DBEPais->SetReadOnly(!paisEditavel);
    b_pais->SetEnabled(paisEditavel);
    // The fields can be written only while the row is in edit or insert; in browse this method
    // changes the controls alone.
    if (editando) {
      f("TIPO_ENTIDADE").SetAsString(tipo);
      // A Brazilian legal entity is left out, so its missing state registration is not silently
      // turned into "ISENTO".
      if (!(juridica && brasil)) isentoSeVazio();
    }
    if (inserindo) {
      f("CODIGO_PAIS").SetAsInteger(brasil ? 55 : pais);
      // A person registered by a foreign company starts with the entity code as document: entity
      // 4711 gets the document 4711, which the user may replace.
      if (!juridica && !brasil) f("CPF_CNPJ").SetValue(f("CODIGO_ENTIDADE").Value());
      // Comes after the country code is set, because the lookup reads that field.
      descricaoPais();
    }
    lbRG->SetVisible(!juridica);
    DBERG->SetVisible(!juridica);
    CkSimplesNacional->SetVisible(juridica);
    SpeedButton1->SetVisible(juridica);
    lbNascimento->SetVisible(!juridica);
    DBDateEdit1->SetVisible(!juridica);
  } else {
    sbPesquisaCPF_CNPJ->SetVisible(true);
    dbeCPF_CNPJ->SetEditMask("");
    lbCPF_CNPJ->SetCaption("NºDocumento");
    lbRazaoSocial->SetCaption("Nome");
    dbeCidade->SetReadOnly(false);
    dbeUF->SetReadOnly(false);
    DBEPais->SetReadOnly(false);
    b_pais->SetEnabled(true);
    if (editando) {
      f("CPF_CNPJ").SetValue(f("CODIGO_ENTIDADE").Value());
      f("RG_INSCRICAO").SetAsString("ISENTO");
      f("TIPO_ENTIDADE").SetAsString("E");
      f("CEP").SetAsString("00000-000");
    }
    // The country must be chosen by the user, so the default is removed.
    if (inserindo) {
      f("CODIGO_PAIS").Clear();
      f("DESCRICAO_PAIS").Clear();
    }
    lbRG->SetVisible(false);
    DBERG->SetVisible(false);
    CkSimplesNacional->SetVisible(false);
    SpeedButton1->SetVisible(false);
    lbNascimento->SetVisible(true);
    DBDateEdit1->SetVisible(true);
    // With the code fixed there is nothing to type or to search for, and the mask goes too.
    dbeCEP->SetEnabled(false);
    sbPesquisaCEP->SetEnabled(false);
    dbeCEP->SetEditMask("");
  }
  const bool exterior = tipo == "E";
  lbComplemento->SetVisible(exterior);
  DBECOMPLEMENTOENDERECO->SetVisible(exterior);
  // The complement is shown for foreign entities alone, and the rows below close the gap
  // otherwise: the district label goes from 224 to 182, where the complement's label stands. The
  // offset is taken from the remembered top and not from the current one, so repeated calls do not
  // push the rows further up.
  for (const auto& [c, topo] : topos_) c->SetTop(exterior ? topo : topo - 42);
}

// Repeats the "ISENTO" default when the group is left, for new records of a foreign kind or a
// foreign company.
void TF_Entidade2_Detalhe::dbrgFormaJuridicaExit(ui::Component*) {
  if ((Tipo() == "E" || PaisEmpresa() != 55) && qryEntidade.State() == db::DataSetState::Insert)
    qryEntidade.FieldByName("RG_INSCRICAO").SetAsString("ISENTO");
}

// --- saving ------------------------------------------------------------------------

void TF_Entidade2_Detalhe::VerificaCpfCnpjDuplicado() {
  // Duplicates are looked for only where the document is a Brazilian one and the row is being
  // changed.
  if (!EditandoEntidade() || Tipo() == "E" || PaisEmpresa() != 55) return;
  const std::string documento = qryEntidade.FieldByName("CPF_CNPJ").AsString();
  if (documento.empty()) {
    GetApplication()->MessageBox("O campo CPF/CNPJ não pode ser nulo.", "Mensagem", ui::MB_OK | ui::MB_ICONWARNING);
    Foca(dbeCPF_CNPJ);
    ui::Abort();
  }
  // Both documents pass through TALVO.SO_NUMERO, so stored and typed forms are compared on equal
  // terms. The entity's own row is excluded by its id.
  auto q = DataModule_Library->Database1.Session().Prepare(
      std::string("SELECT ") + kPRG + " ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ FROM TALVO_VEN.ENTIDADE"
      " WHERE TALVO.SO_NUMERO(CPF_CNPJ) = TALVO.SO_NUMERO(:CPF_CNPJ) AND ID_ENTIDADE <> :OLD_ID_ENTIDADE");
  q.Bind("CPF_CNPJ", documento);
  q.Bind("OLD_ID_ENTIDADE", qryEntidade.FieldByName("ID_ENTIDADE").Value());
  // A duplicate that was there when the edit began does not block other changes: the document
  // still equals documentoAoEditar_. As soon as another document is typed, a match is refused. In
  // an insert the remembered text is empty, so a match is refused at once.
  if (q.Step() && documento != documentoAoEditar_) {
    const std::string descricao = "\"" + q.Column(2).AsString() + "\" (código " + q.Column(1).AsString() + ")";
    GetApplication()->MessageBox("A entidade " + descricao + " já possui o CPF/CNPJ \"" + dbeCPF_CNPJ->Text() + "\".",
                                 "Mensagem", ui::MB_OK | ui::MB_ICONWARNING);
    Foca(dbeCPF_CNPJ);
    ui::Abort();
  }
}

void TF_Entidade2_Detalhe::B_GravaClick(ui::Component*) {
  // The button may be pressed while a field still has unfinished input; its exit handler runs
  // first, so its checks and derived values are in the row before it is saved.
  ExecutaOnExit(*this, true);
  VerificaCpfCnpjDuplicado();
  if (Config("UTILIZA_WEBSERVICE_CEP") == 1) {
    // 9 stands for "not asked". Only 0 lets a domestic entity through, so a missing service has
    // the same effect as an unknown code.
    int r = 9;
    if (cep_)
      r = cep_->Consulta(qryEntidade.FieldByName("CEP").AsString());
    else if (Tipo() != "E")
      FuncaoNaoDisponivel("Consulta de CEP");
    // A foreign entity is saved whatever the lookup said. The modal result is set only after a
    // successful save, so a refusal leaves the dialog open.
    if (r == 0 || Tipo() == "E") {
      if (GravaEntidade()) SetModalResult(ui::mrOk);
    }
  } else if (GravaEntidade()) {
    SetModalResult(ui::mrOk);
  }
  // Completes an e-mail row that has both address and type. A half-filled one is not posted here;
  // PostaEmail meets it on closing, where Q_EmailBeforePost judges it.
  if ((Q_Email.State() == db::DataSetState::Edit || Q_Email.State() == db::DataSetState::Insert) &&
      !Q_Email.FieldByName("EMAIL").AsString().empty() && !Q_Email.FieldByName("TIPO_MAIL").AsString().empty())
    Q_Email.Post();
}

// Has three outcomes: true when the row is stored or nothing was being edited, false when the
// postal code is unknown, and an EAbort when a check or the write fails. Callers that must go on
// after a failed check have to catch the exception.
bool TF_Entidade2_Detalhe::GravaEntidade() {
  if (!EditandoEntidade()) return true;
  const std::string cep = qryEntidade.FieldByName("CEP").AsString();
  if (Config("UTILIZA_WEBSERVICE_CEP") != 1) {
    if (Tipo() != "E") {
      // Without the web service the code must exist in the local table and lead to a city; a null
      // answer means that it does not.
      const db::Value cidade = DataModule_Library->Database1.Session().QueryValue(
          std::string("SELECT ") + kPRG + " C.DESCRICAO  FROM TALVO_FIN.CIDADE C, TALVO_FIN.CEP CEP "
          " WHERE C.CODIGO = CEP.CODIGO_CIDADE  AND CEP.CEP = :CEP",
          {{"CEP", cep}});
      if (cidade.IsNull()) {
        ui::MessageDlg("CEP não encontrado!", ui::mtWarning, ui::mbOK);
        return false;
      }
    }
  } else if (Tipo() != "E") {
    // Asked again here because the phone, role and closing paths come straight to this method
    // without passing through B_GravaClick.
    const int r = cep_ ? cep_->Consulta(cep) : 9;
    if (r != 0) {
      ui::MessageDlg("CEP não encontrado!", ui::mtError, ui::mbOK);
      return false;
    }
  }
  EscreveEntidade();
  return true;
}

// Posts the entity (its checks run) and writes it with the copy into its role
// rows: both or neither. A failure puts the row back into edit state.
void TF_Entidade2_Detalhe::EscreveEntidade() {
  // Stands outside the try: when qryEntidadeBeforePost aborts, nothing has been sent yet, so there
  // is nothing to roll back.
  qryEntidade.Post();
  db::Connection& c = DataModule_Library->Database1.Session();
  // A savepoint lives inside a transaction, so one is started if none is open.
  if (!c.InTransaction()) c.StartTransaction();
  // Phones and e-mails written earlier may wait in the same transaction. Rolling back to the
  // savepoint undoes this save alone and keeps them.
  c.Execute("SAVEPOINT GRAVA_ENTIDADE");
  try {
    qryEntidade.ApplyUpdates();
    CopiaParaPapeis();
  } catch (const std::exception& e) {
    // The database is put back first and the row into edit second, so the user still has their
    // input when the message appears.
    c.Execute("ROLLBACK TO SAVEPOINT GRAVA_ENTIDADE");
    qryEntidade.Edit();
    const std::string erro = e.what();
    // The database's own error for a missing document is recognised by its name in the text and
    // replaced by the message used elsewhere.
    if (erro.find("TALVO_VEN.VEN0580_0009") != std::string::npos) {
      GetApplication()->MessageBox("O campo CPF/CNPJ não pode ser nulo.", "Mensagem", ui::MB_OK | ui::MB_ICONWARNING);
      Foca(dbeCPF_CNPJ);
    } else {
      ui::MessageDlg("Erro durante a gravação dos dados.\n" + erro, ui::mtError, ui::mbOK);
    }
    // Ends the save for the caller too; without it GravaEntidade would report success.
    ui::Abort();
  }
  // The cache is cleared only after both the entity and its copies went through. Until then the
  // change can still be sent again.
  qryEntidade.CommitUpdates();
}

// The role tables keep their own copies of name, address and document, and this brings them into
// line with the entity. Only roles that TemTipo reports are touched, and each UPDATE has just the
// columns its table shares. It runs inside the savepoint of EscreveEntidade, so an error in one
// role undoes the whole save.
void TF_Entidade2_Detalhe::CopiaParaPapeis() {
  registro::TEntidade e;
  PegaDadosEntidade(e);
  db::Connection& c = DataModule_Library->Database1.Session();
  const db::Value id(static_cast<int64_t>(e.ID));
  // Empty texts are written as null. Kind and name are passed without it; the name has been
  // checked by then.
  auto texto = [](const std::string& s) { return s.empty() ? db::Value() : db::Value(s); };
  if (TemTipo(teCliente)) {
    // The client also stores the key of the city, which the entity row lacks. It is found through
    // the postal code, and is null when the code has no row.
    const db::Value cidade = c.QueryValue(std::string("Select ") + kPRG + " C.ID_Cidade from talvo_fin.cep cep, talvo_fin.cidade c"
                                          " where cep.codigo_cidade = c.id_cidade and cep.cep = :cep",
                                          {{"cep", e.CEP}});
    c.ExecuteWith("UPDATE TALVO_FIN.CLIENTE SET TIPO_PESSOA = :TIPO_PESSOA, CGC = :CGC, INSCRICAO_ESTADUAL = :IE,"
                  " RAZAO_SOCIAL = :NOME, NOME_FANTAZIA = :FANTASIA, CEP = :CEP, ENDERECO = :ENDERECO, NUMERO = :NUMERO,"
                  " BAIRRO = :BAIRRO, CIDADE = :CIDADE, UF = :UF, CAIXA_POSTAL = :CAIXA_POSTAL, E_MAIL = :E_MAIL,"
                  " FONE = :FONE, FAX = :FAX, CODIGO_CIDADE = :CODIGO_CIDADE WHERE ID_ENTIDADE = :ID",
                  {{"TIPO_PESSOA", e.TipoPessoa}, {"CGC", texto(e.CGC)}, {"IE", texto(e.IE)}, {"NOME", e.Nome},
                   {"FANTASIA", texto(e.Fantasia)}, {"CEP", texto(e.CEP)}, {"ENDERECO", texto(e.Endereco)},
                   {"NUMERO", texto(e.Numero)}, {"BAIRRO", texto(e.Bairro)}, {"CIDADE", texto(e.Cidade)},
                   {"UF", texto(e.UF)}, {"CAIXA_POSTAL", texto(e.CaixaPostal)}, {"E_MAIL", texto(e.EMail)},
                   {"FONE", texto(e.Fone)}, {"FAX", texto(e.FAX)}, {"CODIGO_CIDADE", cidade}, {"ID", id}});
  }
  if (TemTipo(teFornecedor))
    c.ExecuteWith("UPDATE TALVO_MAT.FORNECEDOR SET TIPO_PESSOA = :TIPO_PESSOA, CGC = :CGC, INSCRICAO_ESTADUAL = :IE,"
                  " RAZAO_SOCIAL = :NOME, NOME_FANTASIA = :FANTASIA, CEP = :CEP, ENDERECO = :ENDERECO, NUMERO = :NUMERO,"
                  " BAIRRO = :BAIRRO, CIDADE = :CIDADE, UF = :UF, CAIXA_POSTAL = :CAIXA_POSTAL, E_MAIL = :E_MAIL,"
                  " FONE = :FONE, FAX = :FAX WHERE ID_ENTIDADE = :ID",
                  {{"TIPO_PESSOA", e.TipoPessoa}, {"CGC", texto(e.CGC)}, {"IE", texto(e.IE)}, {"NOME", e.Nome},
                   {"FANTASIA", texto(e.Fantasia)}, {"CEP", texto(e.CEP)}, {"ENDERECO", texto(e.Endereco)},
                   {"NUMERO", texto(e.Numero)}, {"BAIRRO", texto(e.Bairro)}, {"CIDADE", texto(e.Cidade)},
                   {"UF", texto(e.UF)}, {"CAIXA_POSTAL", texto(e.CaixaPostal)}, {"E_MAIL", texto(e.EMail)},
                   {"FONE", texto(e.Fone)}, {"FAX", texto(e.FAX)}, {"ID", id}});
  // An employee shares just name and birth date with the entity. A DataNascimento of 0 means that
  // none is known and becomes null, and TIPO = 'PR' leaves the third-party rows of the same table
  // alone.
  if (TemTipo(teFuncionario))
    c.ExecuteWith("UPDATE TALVO_RH.FUNCIONARIO SET NOME = :NOME, DATA_NASCIMENTO = :NASC WHERE ID_ENTIDADE = :ID AND TIPO = 'PR'",
                  {{"NOME", e.Nome}, {"NASC", e.DataNascimento == 0 ? db::Value() : db::Value(e.DataNascimento)}, {"ID", id}});
  // The representative is the one role copy that also takes the mobile number.
  if (TemTipo(teRepresentante))
    c.ExecuteWith("UPDATE TALVO_FIN.REPRESENTANTE SET TIPO_PESSOA = :TIPO_PESSOA, CGC_CPF = :CGC, INSCRICAO_ESTADUAL_RG = :IE,"
                  " RAZAO_SOCIAL = :NOME, NOME_FANTASIA = :FANTASIA, CEP = :CEP, ENDERECO = :ENDERECO, NUMERO = :NUMERO,"
                  " BAIRRO = :BAIRRO, CIDADE = :CIDADE, UF = :UF, CAIXA_POSTAL = :CAIXA_POSTAL, E_MAIL = :E_MAIL,"
                  " FONE = :FONE, FAX = :FAX, FONE_CELULAR = :CELULAR WHERE ID_ENTIDADE = :ID",
                  {{"TIPO_PESSOA", e.TipoPessoa}, {"CGC", texto(e.CGC)}, {"IE", texto(e.IE)}, {"NOME", e.Nome},
                   {"FANTASIA", texto(e.Fantasia)}, {"CEP", texto(e.CEP)}, {"ENDERECO", texto(e.Endereco)},
                   {"NUMERO", texto(e.Numero)}, {"BAIRRO", texto(e.Bairro)}, {"CIDADE", texto(e.Cidade)},
                   {"UF", texto(e.UF)}, {"CAIXA_POSTAL", texto(e.CaixaPostal)}, {"E_MAIL", texto(e.EMail)},
                   {"FONE", texto(e.Fone)}, {"FAX", texto(e.FAX)}, {"CELULAR", texto(e.Celular)}, {"ID", id}});
  // The carrier's copy has no kind, trade name, post-office box or e-mail.
  if (TemTipo(teTransportadora))
    c.ExecuteWith("UPDATE TALVO_VEN.TRANSPORTADORA SET RAZAO_SOCIAL = :NOME, ENDERECO = :ENDERECO, NUMERO = :NUMERO,"
                  " BAIRRO = :BAIRRO, CIDADE = :CIDADE, CEP = :CEP, UF = :UF, CGC = :CGC, INSCRICAO_ESTADUAL = :IE,"
                  " TELEFONE = :FONE, FAX = :FAX WHERE ID_ENTIDADE = :ID",
                  {{"NOME", e.Nome}, {"ENDERECO", texto(e.Endereco)}, {"NUMERO", texto(e.Numero)},
                   {"BAIRRO", texto(e.Bairro)}, {"CIDADE", texto(e.Cidade)}, {"CEP", texto(e.CEP)}, {"UF", texto(e.UF)},
                   {"CGC", texto(e.CGC)}, {"IE", texto(e.IE)}, {"FONE", texto(e.Fone)}, {"FAX", texto(e.FAX)}, {"ID", id}});
}

void TF_Entidade2_Detalhe::PegaDadosEntidade(registro::TEntidade& E) {
  auto s = [this](const char* c) { return qryEntidade.FieldByName(c).AsString(); };
  E.ID = static_cast<int>(qryEntidade.FieldByName("ID_ENTIDADE").AsInteger());
  E.CodigoEntidade = static_cast<int>(qryEntidade.FieldByName("CODIGO_ENTIDADE").AsInteger());
  // One letter is kept: "J", "F" or "E". An empty kind gives an empty text.
  E.TipoPessoa = s("TIPO_ENTIDADE").substr(0, 1);
  E.CGC = s("CPF_CNPJ");
  E.IE = s("RG_INSCRICAO");
  E.Nome = s("NOME");
  // 0 stands for "no date"; CopiaParaPapeis turns it back into null.
  E.DataNascimento = qryEntidade.FieldByName("DATA_NASCIMENTO").IsNull() ? 0 : qryEntidade.FieldByName("DATA_NASCIMENTO").AsFloat();
  E.Fantasia = s("FANTASIA");
  E.CEP = s("CEP");
  E.Endereco = s("ENDERECO");
  E.Numero = s("NUMERO");
  E.Bairro = s("BAIRRO");
  E.Cidade = s("CIDADE");
  E.UF = s("UF");
  E.CaixaPostal = s("CAIXA_POSTAL");
  E.EMail = s("E_MAIL");
  E.Fone = s("FONE");
  E.FAX = s("FAX");
  E.Obs = s("OBSERVACAO");
  E.Celular = s("CELULAR");
}

// Runs the entity's checks in a fixed order and derives stored columns on the way. The first
// failure shows its message and aborts the Post, so one problem is reported at a time. The checks
// that open other forms or write other rows come last, after the plain ones have passed.
void TF_Entidade2_Detalhe::qryEntidadeBeforePost(db::DataSet& ds) {
  auto f = [&ds](const char* c) -> db::Field& { return ds.FieldByName(c); };
  auto vazio = [&](const char* c) { return f(c).IsNull() || f(c).AsString().empty(); };
  // The name, in the words its field's exit uses (not the generic required-field text).
  if (vazio("NOME")) Para(dbeRazaoSocial, "O campo Nome deve ser preenchido! ", ui::mtInformation);
  // 1-2: phones
  if (Config("OBRIGATORIEDADE_TELEFONE") == 1 && Config("UTILIZA_TELEMARKETING") == 0 && vazio("FONE"))
    Para(dbeTelefone, "É necessário informar o Telefone, por favor verifique! ");
  // The single phone fields are checked only where they are in use, and an empty one passes unless
  // the phone is obligatory.
  if (LeConfiguracao("utiliza_telemarketing").AsFloat() == 0) {
    if (!vazio("FONE")) ValidaTelefone(0, f("FONE").AsString(), "T");
    if (!vazio("FAX")) ValidaTelefone(0, f("FAX").AsString(), "F");
    if (!vazio("CELULAR")) ValidaTelefone(0, f("CELULAR").AsString(), "C");
  }
  // 3-7: address
  // Null for a new entity or empty: what the mask leaves without digits is the clerk's to keep.
  if ((situacao == "N" && f("CEP").IsNull()) || (!f("CEP").IsNull() && f("CEP").AsString().empty()))
    Para(dbeCEP, "O Campo CEP não pode ser nulo! ");
  // Dots and blanks are removed before counting, so they cannot pad out an address: "R. A" becomes
  // "RA" and is refused.
  std::string endereco = f("ENDERECO").AsString();
  endereco.erase(std::remove_if(endereco.begin(), endereco.end(), [](char c) { return c == '.' || c == ' '; }),
                 endereco.end());
  // Counted in characters and not in UTF-8 bytes, so an accented letter counts once. Three
  // characters are enough: "Rua" passes.
  if (QString::fromStdString(endereco).size() < 3)
    Para(dbeEndereco, "O campo endereço deve conter mais que três caracteres, diferentes de pontos e espaços! ");
  if (vazio("NUMERO")) Para(DBENUMERO, "O Campo Número não pode ser nulo! ");
  if (vazio("BAIRRO")) Para(dbeBairro, "O Campo Bairro não pode ser nulo! ");
  if (vazio("CIDADE")) Para(dbeCidade, "O Campo Cidade não pode ser nulo! ");
  // 8: an empty (not null) registration
  if (!f("RG_INSCRICAO").IsNull() && f("RG_INSCRICAO").AsString().empty()) {
    GetApplication()->MessageBox("O campo \"RG/Inscr. Est.\" não pode ser nulo.", "Mensagem", ui::MB_OK | ui::MB_ICONWARNING);
    ui::Abort();
  }
  // 9-10: document
  if (Tipo() == "E" && f("CPF_CNPJ").IsNull()) f("CPF_CNPJ").SetValue(f("CODIGO_ENTIDADE").Value());
  // ValidaCpfCnpj has already shown its message, so this only stops the Post.
  if (!ValidaCpfCnpj()) ui::Abort();
  // 11: state registration
  if (Tipo() == "J" && PaisEmpresa() == 55 && LeConfiguracao("validar_inscricao_estadual").AsFloat() == 1 &&
      ValidaInscricaoEstadual(f("RG_INSCRICAO").AsString(), f("UF").AsString()) == 1)
    Para(dbeRG_IE, "A Inscrição Estadual não é válida !");
  // 12
  if (LeConfiguracao("APROVACAO_LIMITE_CREDITO").AsFloat() == 1 && (vazio("CIDADE") || vazio("UF")))
    Para(dbeCidade, "É necessário informar a Cidade !");
  // 13: country key
  if (Tipo() == "E") {
    // The user types the country's code, the table stores its key. For a foreign entity without a
    // code the key is null.
    f("ID_PAIS").SetValue(f("CODIGO_PAIS").IsNull() ? db::Value()
                                                    : BuscaCampo("talvo_fis.pais", "Id_Pais", "codigo_pais", f("CODIGO_PAIS").AsString()));
  } else {
    // Domestic entities take the company's country. The key is cleared first, so for a company
    // country other than 55 and 5860 it stays null.
    f("ID_PAIS").Clear();
    if (PaisEmpresa() == 55 || PaisEmpresa() == 5860)
      f("ID_PAIS").SetValue(BuscaCampo("talvo_fis.pais", "Id_Pais", "codigo_pais", std::to_string(PaisEmpresa())));
  }
  // 14-15
  if (Tipo() == "F" && Trim(f("NUMERO_RG").AsString()).empty())
    Para(DBERG, "Para Pessoa Física, é necessário preencher o campo RG! Por favor, verifique! ");
  if (!EmailValido(f("E_MAIL").AsString())) Para(dbeEmail, "Atenção! Este email é inválido! Por favor verifique!");
  // 16: a vehicle owner that is or becomes a third party needs a birth date
  if (f("DATA_NASCIMENTO").IsNull() && (TemTipo(teTerceiro) || TipoSelecionado() == teTerceiro)) {
    // The birth date is asked for only if the document belongs to a registered vehicle owner, as
    // ProprietarioComRegistro reports.
    if (registro::ProprietarioComRegistro(DataModule_Library->Database1.Session(), f("CPF_CNPJ").AsString()))
      Para(DBDateEdit1, "É Necessário Informar a Data de Nascimento! ");
  }
  // 17: the rancher row follows a document change
  if (TemTipo(tePecuarista) && f("CPF_CNPJ").OldValue().AsString() != f("CPF_CNPJ").AsString() &&
      qryEntidade.State() == db::DataSetState::Edit) {
    // The rancher's form is used here without being shown: it loads the entity's row, changes it
    // and saves through its own button handler, so its own checks apply.
    auto* p = ui::Form::Create<TF_Entidade2_Pecuarista>(GetApplication());
    // Frees the form when the block ends, also when the save inside throws.
    struct Libera {
      TF_Entidade2_Pecuarista* p;
      ~Libera() { ui::Free(p); }
    } libera{p};
    p->Abre(f("ID_ENTIDADE").AsFloat());
    // The rancher's document is changed only while it still equals the entity's old one. If the
    // rancher already had a different number, it keeps it.
    if (!p->Q_Pecuarista.IsEmpty() && p->Q_Pecuarista.FieldByName("CPF_CNPJ").AsString() == f("CPF_CNPJ").OldValue().AsString()) {
      p->Q_Pecuarista.Edit();
      p->Q_Pecuarista.FieldByName("CPF_CNPJ").SetAsString(f("CPF_CNPJ").AsString());
      p->B_GravaClick(p);
    }
  }
  // 18-19
  PostaEmail();
  // Must come after PostaEmail, because it counts rows in the database and would not see an e-mail
  // still being typed.
  ValidaEmailFaturamento();
}

// Finishes an e-mail row that is being typed. Posting runs Q_EmailBeforePost and then writes the
// row, so a bad address throws from here and stops the caller as well.
void TF_Entidade2_Detalhe::PostaEmail() {
  if (Q_Email.State() == db::DataSetState::Edit || Q_Email.State() == db::DataSetState::Insert) Q_Email.Post();
}

// Requires a billing e-mail, but only when several conditions meet: a start date is configured,
// the entity was registered on or after it, and the entity is a client. In the other cases it
// returns without a word.
void TF_Entidade2_Detalhe::ValidaEmailFaturamento() {
  if (!qryEntidade.Active() || !Q_ConfigTalvo.Active() || Q_ConfigTalvo.IsEmpty()) return;
  const db::Field& inicio = Q_ConfigTalvo.FieldByName("ENTIDADE_INICIO_VALIDA_EMAIL");
  if (inicio.IsNull()) return;
  const db::Field& cadastro = qryEntidade.FieldByName("DATA_CADASTRO");
  // The start day itself counts: with a start of 45000, an entity of day 45000 is checked and one
  // of 44999 is not.
  if (cadastro.IsNull() || cadastro.AsFloat() < inicio.AsFloat()) return;
  if (!qryCliente().Active() || qryCliente().IsEmpty()) return;
  // Counts stored rows, so callers run PostaEmail first.
  const db::Value n = DataModule_Library->Database1.Session().QueryValue(
      "select count(*) from talvo_ven.entidade_email where id_entidade = :id and tipo_mail = 'FA'",
      {{"id", qryEntidade.FieldByName("ID_ENTIDADE").Value()}});
  if (n.AsInteger() == 0)
    Para(nullptr, "É necessário informar ao menos um Email do tipo Faturamento na Aba Email para esta Entidade!");
}

// Commits the dialog's transaction. With none open there is nothing to confirm and the answer is
// true. If the commit fails, the changes are rolled back, the user is told and false comes back;
// an error in the rollback itself is swallowed so that the message still appears.
bool TF_Entidade2_Detalhe::ConfirmaTransacao() {
  db::Database& b = DataModule_Library->Database1;
  if (!b.InTransaction()) return true;
  try {
    b.Commit();
    return true;
  } catch (...) {
    try {
      b.Rollback();
    } catch (...) {
    }
    GetApplication()->MessageBox("Problemas ao confirmar as alterações no Banco.\nAs alterações foram descartadas.",
                                 ".:: Advertência ::.", ui::MB_OK | ui::MB_ICONERROR);
    return false;
  }
}

void TF_Entidade2_Detalhe::B_NovoClick(ui::Component*) {
  ExecutaOnExit(*this, true);
  PostaEmail();
  ValidaEmailFaturamento();
  // The current entity must have a role before the next one starts. The hidden boxes hold that
  // answer.
  bool algum = false;
  for (auto* c : cbTipos) algum = algum || c->Checked();
  if (!algum) {
    ui::MessageDlg("É necessario relacionar o novo registro a um Tipo de Entidade!", ui::mtInformation, ui::mbOK);
    ui::Abort();
  }
  const bool gravou = EditandoEntidade() ? GravaEntidade() : true;
  // The finished entity is committed before the form moves on, so a problem with the next one
  // cannot undo it.
  if (!ConfirmaTransacao()) ui::Abort();
  // Id 0 loads no existing entity; true then starts the new record and opens a new transaction if
  // needed.
  if (gravou) PreparaDetalhe(0, true);
  situacao = "N";
  dbrgFormaJuridica->SetEnabled(true);
  dbrgFormaJuridicaClick(dbrgFormaJuridica);
  dbeEntidade->SetReadOnly(false);
  Q_Email.Close();
  Q_Email.Open();
  Q_Telefones.Close();
  // The id is the new record's own, drawn at its insert, so the phone list starts afresh for it.
  Q_Telefones.ParamByName("ID_ENTIDADE").SetValue(qryEntidade.FieldByName("ID_ENTIDADE").Value());
  Q_Telefones.Open();
  PageControl1->SetActivePage(tsDados);
  // Undoes the locks that an existing entity or a taxpayer lookup may have left on the document.
  dbeCPF_CNPJ->SetEnabled(true);
  dbeCPF_CNPJ->SetReadOnly(false);
  dbeCPF_CNPJ->SetFocus();
}

void TF_Entidade2_Detalhe::B_SairClick(ui::Component*) {
  // A failed e-mail check throws before the modal result is set, so the dialog stays open.
  PostaEmail();
  ValidaEmailFaturamento();
  SetModalResult(ui::mrCancel);
}

void TF_Entidade2_Detalhe::FormCloseQuery(ui::Component*, bool& canClose) {
  PostaEmail();
  ValidaEmailFaturamento();
  // Without pending changes there is no question, and canClose keeps the value it came with.
  if (!EditandoEntidade()) return;
  // The two callbacks are the answers to the question: save through GravaEntidade, or drop the
  // changes made to qryEntidade.
  registro::PerguntaGravarAoFechar(
      *this, [this] { return GravaEntidade(); }, [this] { registro::DescartaAlteracoes(qryEntidade); }, canClose);
}

void TF_Entidade2_Detalhe::FormClose(ui::Component*, ui::CloseAction& action) {
  // The counterpart of the phone check in qryEntidadeBeforePost: with telemarketing the phones are
  // rows of their own, so they can be counted only when the user leaves.
  if (Config("OBRIGATORIEDADE_TELEFONE") == 1 && Config("UTILIZA_TELEMARKETING") == 1 && Q_Telefones.Active() &&
      Q_Telefones.IsEmpty()) {
    ui::MessageDlg("É necessário inserir ao menos um telefone na aba \"Telefones\", por favor verifique! ", ui::mtError,
                   ui::mbOK);
    action = ui::CloseAction::None;
    return;
  }
  // Applies to a new entity that has been saved. One still in edit is not held back by this rule.
  if (situacao == "N" && !EditandoEntidade() && qryEntidade.Active()) {
    bool algum = false;
    for (auto* c : cbTipos) algum = algum || c->Checked();
    if (!algum) {
      ui::MessageDlg("É necessario relacionar o novo registro a um Tipo de Entidade!", ui::mtInformation, ui::mbOK);
      action = ui::CloseAction::None;
      return;
    }
  }
  // Taken while the row is still open, so the value is there after the form has closed.
  if (qryEntidade.Active()) codigoFuncionarioVeiculo = qryEntidade.FieldByName("CODIGO_FUNCIONARIO").AsFloat();
  // After a failed commit the changes are gone, and the form stays open so that the user sees it.
  if (!ConfirmaTransacao()) {
    action = ui::CloseAction::None;
    return;
  }
  PostaEmail();
}

// --- name and phones ---------------------------------------------------------------

void TF_Entidade2_Detalhe::dbeRazaoSocialExit(ui::Component*) {
  if (qryEntidade.Active() && EditandoEntidade() && qryEntidade.FieldByName("NOME").AsString().empty()) {
    ui::MessageDlg("O campo Nome deve ser preenchido! ", ui::mtInformation, ui::mbOK);
    dbeRazaoSocial->SetFocus();
  }
}

// Checks one number. Mode 0 is for the entity's own fields and names the field in the message;
// mode 1 is for the phone grid. The type letter picks the name and the control to focus: "C"
// mobile, "F" fax, otherwise phone.
void TF_Entidade2_Detalhe::ValidaTelefone(int modo, const std::string& texto, const std::string& tipo) {
  const std::string nome = tipo == "C" ? "Celular" : tipo == "F" ? "FAX" : "Telefone";
  const bool telemarketing = Config("UTILIZA_TELEMARKETING") == 1;
  // With telemarketing the phone field is hidden, so no control is given and only the message
  // appears.
  ui::Control* campo = tipo == "C" ? static_cast<ui::Control*>(DBEdit1) : tipo == "F" ? dbeFAX : (telemarketing ? nullptr : dbeTelefone);
  const int tamanho = QString::fromStdString(texto).size();
  // Also protects the code below: Para throws for a short text, so texto[0] exists when it is
  // read.
  if (tamanho < 8)
    Para(campo, modo == 0 ? "Campo " + nome + ", obrigatório ter no mínimo 8 dígitos!"
                          : "Campo Telefone, obrigatório ter no mínimo 8 dígitos!",
         ui::mtWarning);
  if (modo == 0 || telemarketing) {
    // Counts how often the first character occurs: "99999999" has it eight times and is refused,
    // "98999999" has it seven times and passes. Repeats of another character are not counted.
    const int repetidos = static_cast<int>(std::count(texto.begin(), texto.end(), texto[0]));
    if (repetidos >= 8) Para(campo, "Número de " + nome + " Inválido!", ui::mtWarning);
  }
}

// An empty field passes here; whether a phone is obligatory is decided when the entity is saved.
void TF_Entidade2_Detalhe::dbeTelefoneExit(ui::Component*) {
  if (!dbeTelefone->Text().empty() && EditandoEntidade()) ValidaTelefone(0, qryEntidade.FieldByName("FONE").AsString(), "T");
}
void TF_Entidade2_Detalhe::dbeFAXExit(ui::Component*) {
  if (!dbeFAX->Text().empty() && EditandoEntidade()) ValidaTelefone(0, qryEntidade.FieldByName("FAX").AsString(), "F");
}
void TF_Entidade2_Detalhe::DBEdit1Exit(ui::Component*) {
  if (!DBEdit1->Text().empty() && EditandoEntidade()) ValidaTelefone(0, qryEntidade.FieldByName("CELULAR").AsString(), "C");
}

void TF_Entidade2_Detalhe::Q_TelefonesBeforePost(db::DataSet& ds) {
  // The entity is saved before its phone, so that the phone's owner row is there. A check that
  // fails on the entity has shown its message and does not stop the phone; other exceptions do.
  try {
    GravaEntidade();
  } catch (const ui::EAbort&) {
    // the entity's own checks spoke; the phone goes on
  }
  // The grid edits the description, while the table stores the code: "Celular" becomes "CE". The
  // comparison is exact, so a spelling outside the list ends in the message below.
  const std::string descricao = ds.FieldByName("DESCRICAO_TIPO").AsString();
  for (const auto& [codigo, nome] : kTiposTelefone)
    if (descricao == nome) {
      ds.FieldByName("TIPO_TELEFONE").SetAsString(codigo);
      return;
    }
  Para(nullptr, "Tipo de Telefone inválido!");
}

// Saving first stores the entity that the new phone will point to. If one of its checks fails, the
// exception leaves before Append.
void TF_Entidade2_Detalhe::B_AdicionaClick(ui::Component*) {
  GravaEntidade();
  Q_Telefones.Append();
  gridTelefones->SetFocus();
}

void TF_Entidade2_Detalhe::B_ExcluiTelefoneClick(ui::Component*) {
  GravaEntidade();
  // The question comes before the test for an empty list, so nothing is deleted when there is no
  // row, whatever the answer.
  if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) == ui::mrYes && !Q_Telefones.IsEmpty())
    Q_Telefones.Delete();
}

// --- e-mails -----------------------------------------------------------------------

void TF_Entidade2_Detalhe::Q_EmailBeforePost(db::DataSet& ds) {
  if (ds.FieldByName("EMAIL").IsNull() || ds.FieldByName("EMAIL").AsString().empty())
    Para(nullptr, "O campo E-Mail está vazio! Não é possível Gravar!");
  // Trimmed for the checks alone; the field keeps the text as typed.
  const std::string email = Trim(ds.FieldByName("EMAIL").AsString());
  // A billing row takes one address. Two of them separated by a semicolon or a comma are refused
  // for "FA"; for other types the decision is left to EmailValido.
  if (ds.FieldByName("TIPO_MAIL").AsString() == "FA" && email.find_first_of(";,") != std::string::npos)
    Para(nullptr, "Atenção!\nSomente é possível adicionar um email por vez. Por favor, verifique!");
  if (!EmailValido(email)) Para(nullptr, "Atenção! Este email é inválido! Por favor verifique!");
}

// The row being typed is posted before a new one is added, so an invalid address keeps the user on
// it.
void TF_Entidade2_Detalhe::SpeedButton24Click(ui::Component*) {
  PostaEmail();
  Q_Email.Append();
}

void TF_Entidade2_Detalhe::SpeedButton25Click(ui::Component*) {
  if (ui::MessageDlg("Deseja excluir o registro ?", ui::mtConfirmation, ui::mbYesNo) == ui::mrYes && !Q_Email.IsEmpty())
    Q_Email.Delete();
}

// --- document ----------------------------------------------------------------------

bool TF_Entidade2_Detalhe::ValidaCpfCnpj() {
  // The check can be switched off. It is also skipped for a document marked as temporary, for a
  // foreign entity and for a company outside Brazil.
  if (LeConfiguracao("validar_cnpj_cpf").AsFloat() != 1) return true;
  db::Field& temporario = qryEntidade.FieldByName("DOCUMENTO_TEMPORARIO");
  if (temporario.AsInteger() != 0 || Tipo() == "E" || PaisEmpresa() != 55) return true;
  const bool controleTemporario = LeConfiguracao("UTILIZA_CONTROLE_CNPJ_TEMP").AsFloat() == 1;
  const std::string documento = qryEntidade.FieldByName("CPF_CNPJ").AsString();
  // Marks the document as temporary. On the next call the test above finds the mark and lets the
  // document through.
  auto marcaTemporario = [&] {
    Foca(dbeCPF_CNPJ);
    temporario.SetAsInteger(1);
  };
  if (Tipo() == "J") {
    if (CnpjValido(documento)) return true;
    ui::MessageDlg("CNPJ inválido! ", ui::mtInformation, ui::mbOK);
    // Where temporary documents are kept, an invalid CNPJ is reported and then accepted with the
    // mark; elsewhere it is refused.
    if (controleTemporario) {
      marcaTemporario();
      return true;
    }
    return false;
  }
  if (CpfValido(documento)) return true;
  // Tells apart two ways to fail: the check digits are right but the CPF is still not accepted, or
  // the digits themselves are wrong. 111.111.111-11 is of the first sort, since its check digits
  // do come out as 1 and 1.
  const bool corretos = CpfDigitosCorretos(documento);
  ui::MessageDlg("CPF inválido !", ui::mtError, ui::mbOK);
  // Eleven equal digits pass later as a temporary document only where temporary documents are kept.
  if (controleTemporario) {
    // The first save is refused although the mark is already set, so the user sees the message
    // once and the next attempt passes.
    if (corretos) {
      marcaTemporario();
      return false;
    }
    // Wrong check digits are accepted right after the message, as a temporary document.
    marcaTemporario();
    return true;
  }
  Foca(dbeCPF_CNPJ);
  return false;
}

void TF_Entidade2_Detalhe::dbeCPF_CNPJExit(ui::Component*) {
  // Moving the focus or showing a message can leave the field again and call this handler inside
  // itself. saindoDocumento_ stops the inner call.
  if (!EditandoEntidade() || !qryEntidade.Modified() || saindoDocumento_) return;
  // The destructor lowers the flag even when the checks below throw; if it stayed up, the document
  // would not be checked again.
  struct Guarda {
    bool& b;
    ~Guarda() { b = false; }
  } guarda{saindoDocumento_ = true};
  const std::string documento = qryEntidade.FieldByName("CPF_CNPJ").AsString();
  // A document of 14 blanks or without a digit counts as not filled in, and leaving the field is
  // then allowed.
  if (documento != std::string(14, ' ') && !SomenteNumeros(documento).empty()) {
    if (!ValidaCpfCnpj()) {
      Foca(dbeCPF_CNPJ);
      ui::Abort();
    }
    cnpj = documento;
    if (!documento.empty() && PaisEmpresa() == 55) {
      // Looks for the same document in another entity already here, before the user fills in the
      // rest. The message differs for an inactive one, because there the way out is to activate
      // it.
      auto q = DataModule_Library->Database1.Session().Prepare(
          std::string(" Select ") + kPRG + " ativa from talvo_ven.entidade  where TALVO.SO_NUMERO(cpf_cnpj) = TALVO.SO_NUMERO(:CPF_CNPJ) "
          " and id_entidade <> :old_id_entidade ");
      q.Bind("CPF_CNPJ", documento);
      q.Bind("old_id_entidade", qryEntidade.FieldByName("ID_ENTIDADE").Value());
      if (q.Step())
        Para(dbeCPF_CNPJ, q.Column(0).AsInteger() == 0
                              ? "Este CNPJ/CPF já está cadastrado e a Entidade encontra-se Inativa, por favor verifique! "
                              : "Este Documento já existe! ");
    }
  }
  // A new legal entity is looked up by itself, but only if the service exists and its last answer
  // was for another document. Leaving the field twice with the same CNPJ does not ask twice.
  if (qryEntidade.State() == db::DataSetState::Insert && Tipo() == "J" &&
      (!sefaz_ || documento != sefaz_->XMLCadastro.CNPJ) && sefaz_) {
    const double empresa = qryCliente().Active() && !qryCliente().IsEmpty() ? qryCliente().FieldByName("CODIGO_CLIENTE").AsFloat() : 0;
    ConsultarDadosSefaz(documento, "", empresa, 0, TTipoConsulta::Cadastro);
  }
}

void TF_Entidade2_Detalhe::sbPesquisaCPF_CNPJClick(ui::Component*) {
  if (!sbPesquisaCPF_CNPJ->Enabled()) return;
  Foca(dbeCPF_CNPJ);
  std::string titulo = "CPF/CNPJ";
  if (PaisEmpresa() != 55) {
    const std::string c = ConfigTexto(Tipo() == "J" ? "NOMENCLATURA_REGISTRO_EXTERIOR" : "EXTERIOR_NOMENCLATURA_FISICA");
    if (!c.empty()) titulo = c;
  }
  const db::Value v = F_PesquisaGlobal2->Open(std::string("SELECT ") + kPRG + " NOME \"Razão Social\", CPF_CNPJ \"" + titulo +
                                                  "\", CODIGO_ENTIDADE \"Código\" FROM TALVO_VEN.ENTIDADE",
                                              2, 1, 1, pgWordSearch);
  if (v.IsNull()) return;
  // A row being browsed has to be put into edit before the chosen document can go in.
  if (!EditandoEntidade()) qryEntidade.Edit();
  qryEntidade.FieldByName("CPF_CNPJ").SetAsString(v.AsString());
  // Treats the picked document as if it had been typed, with the same checks.
  dbeCPF_CNPJExit(dbeCPF_CNPJ);
}

void TF_Entidade2_Detalhe::dbeRG_IEExit(ui::Component*) {
  const std::string tipo = Tipo();
  if ((tipo != "J" && tipo != "F") || !EditandoEntidade()) return;
  // A result of 1 from ValidaInscricaoEstadual is the one that refuses. The state goes along
  // because the rules differ from state to state.
  if (LeConfiguracao("validar_inscricao_estadual").AsFloat() == 1 && PaisEmpresa() == 55 &&
      ValidaInscricaoEstadual(qryEntidade.FieldByName("RG_INSCRICAO").AsString(), qryEntidade.FieldByName("UF").AsString()) == 1)
    Para(dbeRG_IE, "A Inscrição Estadual não é válida !");
}

void TF_Entidade2_Detalhe::dbeRG_IEKeyPress(ui::Component*, char16_t& key) {
  // Setting the key to 0 drops the character, so commas, dashes and dots cannot be typed into
  // these fields.
  if (key == u',' || key == u'-' || key == u'.') key = 0;
}

// --- postal code and country --------------------------------------------------------

bool TF_Entidade2_Detalhe::CepCadastrado(const std::string& cep) {
  // Reports an unknown code itself and returns false. For a new record it also brings the focus
  // back; on an existing one the user may go on.
  const db::Value n = DataModule_Library->Database1.Session().QueryValue(
      std::string("SELECT ") + kPRG + " COUNT(*) FROM TALVO_FIN.CEP CEP WHERE CEP.CEP = :CEP", {{"CEP", cep}});
  if (n.AsInteger() > 0) return true;
  GetApplication()->MessageBox("O CEP " + dbeCEP->Text() + " não está cadastrado.", "Mensagem", ui::MB_OK | ui::MB_ICONWARNING);
  if (qryEntidade.State() == db::DataSetState::Insert) Foca(dbeCEP);
  return false;
}

// Fills in the address from the postal code by one of two routes: the local tables, or the web
// service. Foreign entities have no such code and are passed over.
void TF_Entidade2_Detalhe::dbeCEPExit(ui::Component*) {
  if (Tipo() == "E" || !EditandoEntidade()) return;
  auto f = [this](const char* c) -> db::Field& { return qryEntidade.FieldByName(c); };
  const std::string cep = f("CEP").AsString();
  if (Config("UTILIZA_WEBSERVICE_CEP") != 1) {
    // The order of the tests matters, since CepCadastrado shows a message: it is asked only when
    // digits are present. The street is filled in just when the address is blank, so typed text is
    // kept.
    if (!SomenteNumeros(cep).empty() && CepCadastrado(cep) && Trim(f("ENDERECO").AsString()).empty())
      f("ENDERECO").SetValue(BuscaCampo("TALVO_FIN.CEP", "Logradouro", "CEP", cep));
    auto q = DataModule_Library->Database1.Session().Prepare(
        std::string("SELECT ") + kPRG + " C.DESCRICAO, C.UF, C.ID_CIDADE FROM TALVO_FIN.CEP CEP, TALVO_FIN.CIDADE C"
        " WHERE CEP.CODIGO_CIDADE = C.ID_CIDADE AND CEP.CEP = :CEP");
    q.Bind("CEP", cep);
    const bool achou = q.Step();
    // Decides what happens to city and state when the code leads nowhere. Without credit-limit
    // approval an existing entity gets them back from the row in the entity list, and otherwise
    // they stay as they are.
    if (LeConfiguracao("APROVACAO_LIMITE_CREDITO").AsFloat() != 1) {
      if (achou) {
        f("CIDADE").SetValue(q.Column(0));
        f("UF").SetValue(q.Column(1));
      } else if (situacao == "A" && F_Entidade2 && F_Entidade2->qryEntidades.Active() && !F_Entidade2->qryEntidades.IsEmpty()) {
        f("CIDADE").SetValue(F_Entidade2->qryEntidades.FieldByName("cidade").Value());
        f("UF").SetValue(F_Entidade2->qryEntidades.FieldByName("uf").Value());
      }
    } else {
      // With credit-limit approval both are emptied instead, and qryEntidadeBeforePost then
      // refuses the save until a city is known.
      f("CIDADE").SetValue(achou ? q.Column(0) : db::Value(""));
      f("UF").SetValue(achou ? q.Column(1) : db::Value(""));
    }
    if (!SomenteNumeros(cep).empty() && !achou) ui::MessageDlg("CEP Inválido!!", ui::mtWarning, ui::mbOK);
    return;
  }
  if (!cep_) {
    FuncaoNaoDisponivel("Consulta de CEP");
    return;
  }
  // 0 brings data, -1 means the code was not found, and other values count as a failed connection.
  // Para throws, so cep_->Dados is read only after a 0.
  const int r = cep_->Consulta(cep);
  if (r == -1) Para(dbeCEP, "CEP não encontrado!");
  if (r != 0) Para(dbeCEP, "Falha na Comunicação!");
  const TDadosCEP& d = cep_->Dados;
  // An address already present is replaced only if the user agrees; an empty one is filled in
  // without asking.
  if (!Trim(f("ENDERECO").AsString()).empty()) {
    if (ui::MessageDlg("Atualizar o campos?\nEndereço: " + d.Endereco + "\nBairro: " + d.Bairro + "\nCidade: " + d.Municipio +
                           "-" + d.UF,
                       ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
      return;
  }
  f("ENDERECO").SetAsString(d.Endereco);
  f("BAIRRO").SetAsString(d.Bairro);
  f("CIDADE").SetAsString(d.Municipio);
  f("UF").SetAsString(d.UF);
  // The service gives no house number, so the focus goes where typing has to continue.
  Foca(DBENUMERO);
}

void TF_Entidade2_Detalhe::sbPesquisaCEPClick(ui::Component*) {
  if (!sbPesquisaCEP->Enabled()) return;
  if (Config("UTILIZA_WEBSERVICE_CEP") != 1) {
    Foca(dbeCEP);
    const db::Value v = F_PesquisaGlobal2->Open(
        std::string("SELECT ") + kPRG + " CEP.CEP \"CEP\", CEP.LOGRADOURO \"Logradouro\",  C.DESCRICAO \"Cidade\", C.UF \"Estado\""
        "  FROM TALVO_FIN.CEP, TALVO_FIN.CIDADE C  WHERE CEP.CODIGO_CIDADE = C.ID_CIDADE",
        1, 3, 1, pgWordSearch);
    if (v.IsNull()) return;
    if (!EditandoEntidade()) qryEntidade.Edit();
    qryEntidade.FieldByName("CEP").SetAsString(v.AsString());
    // Runs the exit handler so that a picked code fills in city and state just as a typed one
    // does.
    dbeCEPExit(dbeCEP);
    return;
  }
  if (!cep_) {
    FuncaoNaoDisponivel("Consulta de CEP");
    return;
  }
  const int r = cep_->Pesquisa();
  // -2 ends quietly and before the row is put into edit, so the entity stays unchanged.
  if (r == -2) return;
  if (!EditandoEntidade()) qryEntidade.Edit();
  if (r == -1) Para(dbeCEP, "CEP não encontrado!");
  if (r != 0) Para(dbeCEP, "Falha na Comunicação!");
  const TDadosCEP& d = cep_->Dados;
  // Unlike the exit handler this overwrites without asking, since the user has just picked the
  // address.
  qryEntidade.FieldByName("CEP").SetAsString(d.CEP);
  qryEntidade.FieldByName("ENDERECO").SetAsString(d.Endereco);
  qryEntidade.FieldByName("BAIRRO").SetAsString(d.Bairro);
  qryEntidade.FieldByName("CIDADE").SetAsString(d.Municipio);
  qryEntidade.FieldByName("UF").SetAsString(d.UF);
  Foca(DBENUMERO);
}

void TF_Entidade2_Detalhe::sbCadastroCepClick(ui::Component*) {
  auto* f = ui::Form::Create<TF_CepCadastro>(this);
  struct Libera {
    ui::Component* f;
    ~Libera() { ui::Free(f); }
  } libera{f};
  f->ShowModal();
}

void TF_Entidade2_Detalhe::b_paisClick(ui::Component*) {
  const db::Value v = F_PesquisaGlobal2->Open("SELECT codigo_pais \"Código\", descricao \"País\" FROM talvo_fis.pais", 1, 2,
                                              1, pgWordSearch);
  if (v.IsNull()) return;
  if (!EditandoEntidade()) qryEntidade.Edit();
  qryEntidade.FieldByName("CODIGO_PAIS").SetAsString(v.AsString());
  // Setting the field does not leave the control, so the handler is called to fetch the country's
  // name.
  DBEPaisExit(DBEPais);
}

void TF_Entidade2_Detalhe::DBEPaisExit(ui::Component*) {
  if (!EditandoEntidade()) return;
  const db::Value d = BuscaCampo("talvo_fis.pais", "descricao", "codigo_pais", qryEntidade.FieldByName("CODIGO_PAIS").AsString());
  // A code that is not found empties the description, so the name of the previous country does not
  // remain.
  qryEntidade.FieldByName("DESCRICAO_PAIS").SetAsString(d.IsNull() ? std::string() : d.AsString());
}

// --- taxpayer lookup ----------------------------------------------------------------

void TF_Entidade2_Detalhe::RegistraOcorrenciaConsulta(const std::string& documento, double codigoCliente) {
  // Read once and used for both the record's date and the file name, so the two cannot fall on
  // different days. The name is the document followed by day, month and year.
  const db::TDateTime agora = DataHoraServidor();
  DataModule_Library->Database1.Session().ExecuteWith(
      "INSERT INTO TALVO_FIN.OCORRENCIA_CLIENTE (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, DATA, TIPO_CONSULTA,"
      " TIPO_OCORRENCIA, HISTORICO, DATA_CRIACAO, USUARIO, NOME_ARQUIVO, ARQUIVO) VALUES"
      " (TALVO_FIN.SQ_OCORRENCIA_CLIENTE.NEXTVAL, :cliente, :data, 'Z', 0, 'Consulta Automática Sefaz', :data, :usuario,"
      " :arquivo, :xml)",
      {{"cliente", codigoCliente}, {"data", agora}, {"usuario", UsuarioAtual()},
       {"arquivo", documento + db::FormatDateTime("ddmmyyyy", agora) + ".xml"}, {"xml", sefaz_->XMLCadastro.XML}});
}

void TF_Entidade2_Detalhe::RegistraBloqueioSefaz(double codigoCliente) {
  DataModule_Library->Database1.Session().ExecuteWith(
      "INSERT INTO TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO, CODIGO_CLIENTE, USUARIO,"
      " TIPO_MOTIVO) VALUES (TALVO_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE.NEXTVAL, SYSDATE, 'NEGATIVADO - INATIVO NA SEFAZ', 'B',"
      " :cliente, :usuario, 7)",
      {{"cliente", codigoCliente}, {"usuario", UsuarioAtual()}});
}

void TF_Entidade2_Detalhe::ConsultarDadosSefaz(const std::string& CNPJ, const std::string& UF, double codigoEmpresa,
                                              double codigoCliente, TTipoConsulta tipo) {
  if (tipo == TTipoConsulta::Pesquisa) return;
  if (!sefaz_) {
    FuncaoNaoDisponivel("Consulta na SEFAZ");
    return;
  }
  TCadastroSefaz& x = sefaz_->XMLCadastro;
  auto f = [this](const char* c) -> db::Field& { return qryEntidade.FieldByName(c); };
  // Takes over the activity code and the simplified-tax flag. The flag needs both a regime that
  // contains "SIMPLES" in upper or lower case and a registration status other than "0".
  auto simples = [&] {
    f("CODIGO_CNAE").SetAsString(x.CNAE);
    f("SIMPLES_NACIONAL").SetAsInteger(Upper(x.RegimeApuracao).find("SIMPLES") != std::string::npos && x.SituacaoCadastro != "0");
  };
  // Fills in a new entity. Results 0, 1 and 3 carry data; 3 adds that the postal code is invalid,
  // so the user is sent to that field after the rest is filled in.
  if (tipo == TTipoConsulta::Cadastro) {
    const int r = sefaz_->ConsultaNovoCNPJ(CNPJ, codigoEmpresa);
    if (r == 0 || r == 1 || r == 3) {
      const std::pair<const char*, const std::string*> campos[] = {
          {"NOME", &x.Nome},     {"FANTASIA", &x.Fantasia}, {"RG_INSCRICAO", &x.IE}, {"ENDERECO", &x.Endereco},
          {"NUMERO", &x.Numero}, {"BAIRRO", &x.Bairro},     {"CIDADE", &x.Cidade},   {"CEP", &x.CEP},
          {"UF", &x.UF}};
      for (const auto& [c, v] : campos) f(c).SetAsString(*v);
      simples();
      // The data now belong to this document, so document and kind are locked. Any other result
      // opens both again, and the user can correct them or type the data.
      dbeCPF_CNPJ->SetReadOnly(true);
      dbrgFormaJuridica->SetEnabled(false);
      if (r == 3) {
        ui::MessageDlg("A consulta de dados no WebService retornou um CEP inválido! Será necessário corrigir essa informação.",
                       ui::mtWarning, ui::mbOK);
        if (dbeCEP->Enabled()) Foca(dbeCEP);
      }
    } else {
      dbeCPF_CNPJ->SetReadOnly(false);
      dbeCPF_CNPJ->SetEnabled(true);
      dbrgFormaJuridica->SetEnabled(true);
    }
    return;
  }
  if (tipo == TTipoConsulta::Consulta) {
    // Reuses the answer the service still holds if it was for the same CNPJ, and otherwise asks.
    const int r = x.CNPJ != CNPJ ? sefaz_->ConsultaCNPJ(CNPJ, UF, codigoEmpresa) : 0;
    // Only 0 and 1 are answers; -1 (no reply) writes nothing.
    if (r < 0) {
      ui::MessageDlg("A consulta na SEFAZ não obteve resposta; nada foi registrado. Tente novamente.", ui::mtError, ui::mbOK);
      return;
    }
    if (r < 2) {
      RegistraOcorrenciaConsulta(CNPJ, codigoCliente);
      // A status other than "1" is also recorded as a block in the client's history.
      if (x.SituacaoCadastro != "1") RegistraBloqueioSefaz(codigoCliente);
      // Forgets which document the answer was for, so the next call asks again instead of
      // recording the same answer twice.
      x.CNPJ.clear();
    }
    return;
  }
  // ConsultaParcial
  const int r = sefaz_->ConsultaCNPJ(CNPJ, UF, codigoEmpresa);
  if (r < 0) {
    ui::MessageDlg("A consulta na SEFAZ não obteve resposta; nada foi alterado. Tente novamente.", ui::mtError, ui::mbOK);
    return;
  }
  if (r >= 2) return;
  // Done before the question below, so activity code and tax flag are taken over whichever way the
  // user answers.
  simples();
  // Paired with colunas by position: entry i holds the caption and value for column i. A change in
  // one list must be made in the other.
  const std::pair<const char*, const std::string*> linhas[] = {
      {"Nome: ", &x.Nome},    {"Fantasia: ", &x.Fantasia}, {"I.E.: ", &x.IE},   {"Endereço: ", &x.Endereco},
      {"Número: ", &x.Numero}, {"Bairro: ", &x.Bairro},    {"Cidade: ", &x.Cidade}, {"UF: ", &x.UF},
      {"CEP: ", &x.CEP}};
  const char* colunas[] = {"NOME", "FANTASIA", "RG_INSCRICAO", "ENDERECO", "NUMERO", "BAIRRO", "CIDADE", "UF", "CEP"};
  std::string resumo;
  // Lists only the values the service returned. If there are none, the method ends without a
  // question.
  for (const auto& [r0, v] : linhas)
    if (!v->empty()) resumo += "\n" + std::string(r0) + *v;
  if (resumo.empty()) return;
  if (ui::MessageDlg("Atualizar Dados?" + resumo, ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  // An empty value is skipped, so missing data in the answer does not erase what the entity
  // already has.
  for (size_t i = 0; i < std::size(colunas); ++i)
    if (!linhas[i].second->empty()) f(colunas[i]).SetAsString(*linhas[i].second);
}

void TF_Entidade2_Detalhe::SpeedButton1Click(ui::Component*) {
  if (!sefaz_) {
    FuncaoNaoDisponivel("Obter dados na SEFAZ e atualizar");
    return;
  }
  // Posting runs all the entity's checks before the lookup; if one fails, the exception ends the
  // click. The row is then put into edit again, because the lookup writes into its fields.
  if (EditandoEntidade()) qryEntidade.Post();
  qryEntidade.Edit();
  // The wait panel in front while the lookup runs.
  pnlConsultaSefaz->SetVisible(true);
  pnlConsultaSefaz->Widget()->raise();
  // Draws the panel at once. The lookup runs in this same call, so a normal paint request would be
  // handled only after it.
  pnlConsultaSefaz->Widget()->repaint();
  // Hides the panel on each way out, exceptions included. An empty activity code is taken as the
  // sign that no data came back, since ConsultarDadosSefaz fills it in from the answer.
  struct Depois {
    TF_Entidade2_Detalhe* d;
    ~Depois() {
      d->pnlConsultaSefaz->SetVisible(false);
      if (d->qryEntidade.FieldByName("CODIGO_CNAE").AsString().empty())
        ui::MessageDlg("A consulta não retonou os dados, favor inserir manualmente!", ui::mtInformation, ui::mbOK);
    }
  } depois{this};
  ConsultarDadosSefaz(qryEntidade.FieldByName("CPF_CNPJ").AsString(), qryEntidade.FieldByName("UF").AsString(), 1, 0,
                      TTipoConsulta::ConsultaParcial);
}

// --- roles ---------------------------------------------------------------------------

void TF_Entidade2_Detalhe::CarregaPermissoesTipos() {
  // permitidos_ holds positions in kTipos, not database ids. It is rebuilt from the setup rows of
  // the connected user, so permissions changed meanwhile take effect at the next PreparaDetalhe.
  permitidos_.clear();
  auto q = DataModule_Library->Database1.Session().Prepare(
      std::string("SELECT ") + kPRG + " I.ID_TIPO_ENTIDADE, I.PERMISSAO_CADASTRO, I.PERMISSAO_APROVACAO, I.PERMISSAO_FULL"
      "  FROM TALVO_VEN.SETUP_ENTIDADE SE, TALVO_VEN.ITEM_SETUP_ENTIDADE I, TALVO_VEN.TIPO_ENTIDADE T"
      " WHERE SE.ID_SETUP_ENTIDADE = I.ID_SETUP_ENTIDADE AND I.ID_TIPO_ENTIDADE = T.ID_TIPO_ENTIDADE"
      "   AND UPPER(SE.USERNAME) = USER");
  while (q.Step()) {
    // Either the registration permission or the full one is enough; the approval permission alone
    // is not.
    if (q.Column(1).AsInteger() != 1 && q.Column(3).AsInteger() != 1) continue;
    for (int i = 0; i < teQuantidade; ++i) {
      const db::Field& id = Q_Parametro_Setup.FieldByName(kTipos[i].colunaId);
      // Translates the role id of the setup row into a position. Roles whose id is null or 0 are
      // skipped, so they cannot match.
      if (!id.IsNull() && id.AsInteger() != 0 && id.AsInteger() == q.Column(0).AsInteger()) permitidos_.insert(i);
    }
  }
}

// Derives the roles held from the role queries and shows them twice: in the hidden boxes that the
// rest of the form reads, and as a tick before the radio button's caption.
void TF_Entidade2_Detalhe::MarcaTiposEntidade() {
  for (int i = 0; i < teQuantidade; ++i) {
    const bool tem = qryTipos[i]->Active() && !qryTipos[i]->IsEmpty();
    cbTipos[i]->SetChecked(tem);
    rb(static_cast<TTipoEntidade>(i))->setText(QString::fromStdString(std::string(tem ? "✔ " : "") + kTipos[i].nome));
  }
  HabilitaTiposEntidade();
}

void TF_Entidade2_Detalhe::HabilitaTiposEntidade() {
  if (!qryEntidade.Active()) return;
  const bool ativa = qryEntidade.FieldByName("ATIVA").AsInteger() == 1 || qryEntidade.FieldByName("ATIVA").IsNull();
  for (int i = 0; i < teQuantidade; ++i) {
    const auto t = static_cast<TTipoEntidade>(i);
    // An active entity offers each role the user is permitted, held or not, so new ones can be
    // added. An inactive one offers just the permitted roles it already has.
    rb(t)->setEnabled(ativa ? Permitido(t) : (Permitido(t) && TemTipo(t)));
  }
  rgTipos->setEnabled(true);
  // The buttons beside the group depend on the same data, so they are worked out again without
  // changing the selection.
  rbTipoClick(rgTipos);
}

void TF_Entidade2_Detalhe::rbTipoClick(ui::Component*) {
  const TTipoEntidade t = TipoSelecionado();
  bbEditTipoEntidade->SetCaption("&Detalhe");
  bbEditTipoEntidade->SetEnabled(t != teQuantidade);
  const bool ativa = qryEntidade.Active() && qryEntidade.FieldByName("ATIVA").AsInteger() == 1;
  // A role can be removed only if it is selected, held and the entity is active, and not while the
  // vehicle screen drives the form.
  bool exclui = t != teQuantidade && TemTipo(t) && ativa && !ativandoDaTelaVeiculos;
  // A client whose ORIGEM is not "C" cannot be removed here.
  if (exclui && t == teCliente && qryCliente().FieldByName("ORIGEM").AsString() != "C") exclui = false;
  if (exclui && t == teFuncionario) {
    // The rows without a dismissal date come first, so the first row tells enough: if it has a
    // date, there is no current employment left to delete. The DELETE itself has the same
    // condition.
    qryFuncionario().First();
    if (!qryFuncionario().FieldByName("DATA_DEMISSAO").IsNull()) exclui = false;
  }
  bbDelTipoEntidade->SetEnabled(exclui);
}

bool TF_Entidade2_Detalhe::Verifica_Permissao_Manutencao_Agente() {
  const db::Value p = DataModule_Library->Database1.Session().QueryValue(
      " SELECT PERMITE_INCLUIR_AGENTE    FROM TALVO_RH.FUNCIONARIO F   WHERE trim(f.Username) = TRIM(USER) ");
  // A user without an employee row is treated like one whose permission is 0.
  if (p.IsNull() || p.AsInteger() == 0) {
    GetApplication()->MessageBox(
        "Usuário sem Permissão para efetuar manutenção dos Agentes de Vendas! Verificar com o Administrador do Sistema as "
        "permissões no cadastro de Funcionário!",
        "Atenção", ui::MB_OK | ui::MB_ICONWARNING);
    return false;
  }
  return true;
}

void TF_Entidade2_Detalhe::bbEditTipoEntidadeClick(ui::Component*) {
  const TTipoEntidade t = TipoSelecionado();
  // Commits what has been done, but only if the entity has a role. One without a role stays in the
  // open transaction, and FormClose does not let a new one go like that.
  auto fim = [this] {
    bool algum = false;
    for (auto* c : cbTipos) algum = algum || c->Checked();
    if (algum && DataModule_Library->Database1.InTransaction() && !ConfirmaTransacao()) ui::Abort();
  };
  bool ok = false;
  // If a check stops the save, the commit step still runs and the exception then goes on, so no
  // role dialog opens.
  try {
    ok = GravaEntidade();
  } catch (const ui::EAbort&) {
    fim();
    throw;
  }
  if (ok) {
    // The registration is needed when one of these three roles is held already or is the one being
    // opened.
    const bool precisaIE = (TemTipo(teCliente) || TemTipo(teFornecedor) || TemTipo(teTransportadora) || t == teCliente ||
                            t == teFornecedor || t == teTransportadora);
    if (precisaIE && qryEntidade.FieldByName("RG_INSCRICAO").AsString().empty() && PaisEmpresa() == 55) {
      GetApplication()->MessageBox(lbRG_IE->Caption() + " não informado!", "Atenção", ui::MB_OK | ui::MB_ICONWARNING);
      // The focus goes to the missing registration, and the role dialog is not opened.
      Foca(dbeRG_IE);
    } else if (t == teFuncionario && TemTipo(teTerceiro) && qryTerceiro().FieldByName("SITUACAO").AsString() != "D") {
      ui::MessageDlg("A Entidade " + qryEntidade.FieldByName("CODIGO_ENTIDADE").AsString() + " já está cadastrada como \"Terceiro\"!",
                     ui::mtInformation, ui::mbOK);
    } else if (t == teTerceiro && TemTipo(teFuncionario) && qryFuncionario().FieldByName("SITUACAO").AsString() != "D") {
      ui::MessageDlg("A Entidade " + qryEntidade.FieldByName("CODIGO_ENTIDADE").AsString() +
                         " já está cadastrada como \"Funcionário\"!",
                     ui::mtInformation, ui::mbOK);
    } else if (t == teCliente) {
      // The role dialog may have stored or removed the role, so the entity is read again and its
      // marks follow. The other branches that call PreparaDetalhe do so for the same reason.
      AbreCliente();
      PreparaDetalhe(static_cast<int>(qryEntidade.FieldByName("ID_ENTIDADE").AsInteger()), false);
    } else if (t == teRepresentante) {
      if (Verifica_Permissao_Manutencao_Agente()) {
        auto* f = ui::Form::Create<TF_Entidade2_Representante>(GetApplication());
        struct Libera {
          ui::Component* f;
          ~Libera() { ui::Free(f); }
        } libera{f};
        f->ShowModal();
      }
      PreparaDetalhe(static_cast<int>(qryEntidade.FieldByName("ID_ENTIDADE").AsInteger()), false);
    } else if (t == teCooperado || t == teAssessor) {
      // The two dialogs are unrelated types, so both are held as the common base and share one
      // path for showing and freeing.
      ui::Component* f = t == teCooperado ? static_cast<ui::Component*>(ui::Form::Create<TF_Entidade2_Cooperado>(GetApplication()))
                                          : ui::Form::Create<TF_Entidade2_AssessorPecuario>(GetApplication());
      struct Libera {
        ui::Component* f;
        ~Libera() { ui::Free(f); }
      } libera{f};
      static_cast<ui::Form*>(f)->ShowModal();
      PreparaDetalhe(static_cast<int>(qryEntidade.FieldByName("ID_ENTIDADE").AsInteger()), false);
    } else if (t == tePecuarista) {
      auto* f = ui::Form::Create<TF_Entidade2_Pecuarista>(GetApplication());
      struct Libera {
        ui::Component* f;
        ~Libera() { ui::Free(f); }
      } libera{f};
      f->ShowModal();
      PreparaDetalhe(static_cast<int>(qryEntidade.FieldByName("ID_ENTIDADE").AsInteger()), false);
    } else if (t == teFornecedor) {
      auto* f = ui::Form::Create<TF_Entidade2_Fornecedor>(GetApplication());
      struct Libera {
        ui::Component* f;
        ~Libera() { ui::Free(f); }
      } libera{f};
      f->ShowModal();
      PreparaDetalhe(static_cast<int>(qryEntidade.FieldByName("ID_ENTIDADE").AsInteger()), false);
    } else if (t == teFuncionario) {
      // The employee has an opening procedure of its own, which is given the whole form.
      registro::AbreFuncionario(*this);
    } else if (t == teTerceiro) {
      auto* f = ui::Form::Create<TF_Entidade2_Terceiro>(this);
      struct Libera {
        ui::Component* f;
        ~Libera() { ui::Free(f); }
      } libera{f};
      f->ShowModal();
      PreparaDetalhe(static_cast<int>(qryEntidade.FieldByName("ID_ENTIDADE").AsInteger()), false);
    } else if (t == teTransportadora) {
      AbreTransportadora();
      PreparaDetalhe(static_cast<int>(qryEntidade.FieldByName("ID_ENTIDADE").AsInteger()), false);
    } else if (t != teQuantidade) {
      // The other role forms come with the role registry; until then the user is told so.
      FuncaoNaoDisponivel(kTipos[t].formulario);
      PreparaDetalhe(static_cast<int>(qryEntidade.FieldByName("ID_ENTIDADE").AsInteger()), false);
    }
  }
  fim();
}

void TF_Entidade2_Detalhe::AbreTransportadora() {
  TF_Entidade2_Transportadora* f = nullptr;
  // The form may refuse to be built by throwing an EAbort. That ends the call quietly, and the
  // caller goes on to reload the entity.
  try {
    f = ui::Form::Create<TF_Entidade2_Transportadora>(GetApplication());
  } catch (const ui::EAbort&) {
    return;  // without a row of the current company the form is not made
  }
  struct Libera {
    ui::Component* f;
    ~Libera() { ui::Free(f); }
  } libera{f};
  f->ShowModal();
}

void TF_Entidade2_Detalhe::AbreCliente() {
  // Starts as true and is tested after the address dialog; that dialog is the only step in between
  // that could turn it off.
  cadastraEnderecoCliente = true;
  // The address is compared only when the entity is about to become a client; an existing client
  // goes straight to its form.
  if (LeConfiguracao("VALIDAR_ENDERECO_CLIENTE").AsInteger() == 1 && !TemTipo(teCliente)) {
    qryLocalizaEnderecoClientes.Close();
    // The parameters have the same names as the entity's columns, so one loop fills in all four.
    for (const char* c : {"CEP", "ENDERECO", "NUMERO", "ID_ENTIDADE"})
      qryLocalizaEnderecoClientes.ParamByName(c).SetValue(qryEntidade.FieldByName(c).Value());
    qryLocalizaEnderecoClientes.Open();
    if (!qryLocalizaEnderecoClientes.IsEmpty()) {
      auto* r = ui::Form::Create<TF_Entidade2_Cliente_EnderecoR>(GetApplication());
      struct Libera {
        ui::Component* f;
        ~Libera() { ui::Free(f); }
      } libera{r};
      r->ShowModal();
    }
  }
  if (!cadastraEnderecoCliente) {
    // The user gave up on the new client, so the role selection is cleared as well and the client
    // form does not open.
    SelecionaTipo(teQuantidade);
    return;
  }
  auto* c = ui::Form::Create<TF_Entidade2_Cliente>(GetApplication());
  struct Libera {
    ui::Component* f;
    ~Libera() { ui::Free(f); }
  } libera{c};
  c->ShowModal();
}

void TF_Entidade2_Detalhe::bbDelTipoEntidadeClick(ui::Component*) {
  const TTipoEntidade t = TipoSelecionado();
  if (t == teQuantidade) return;
  db::Database& b = DataModule_Library->Database1;
  // A transaction must be open before the deletes, since several statements belong together and
  // are committed later as one.
  if (!b.InTransaction()) b.StartTransaction();
  if (GetApplication()->MessageBox(kTipos[t].pergunta, "Mensagem", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES) return;
  db::Connection& c = b.Session();
  const db::Value id = qryEntidade.FieldByName("ID_ENTIDADE").Value();
  // The current row of the role query supplies the key for the roles that are deleted by their own
  // key.
  db::Query& q = *qryTipos[t];
  switch (t) {
    case teAssessor:
      c.ExecuteWith("DELETE FROM talvo_pec.assessor_pecuario WHERE ID_ASSESSOR_PECUARIO = :k",
                    {{"k", q.FieldByName("ID_ASSESSOR_PECUARIO").Value()}});
      break;
    case teCliente: c.ExecuteWith("DELETE FROM TALVO_FIN.CLIENTE WHERE ID_ENTIDADE = :id", {{"id", id}}); break;
    case teFornecedor: c.ExecuteWith("DELETE FROM TALVO_MAT.FORNECEDOR WHERE ID_ENTIDADE = :id", {{"id", id}}); break;
    case teFuncionario:
      // Dismissed employments are kept; only the current one goes. The third party below is
      // treated the same way, with its own TIPO.
      c.ExecuteWith("DELETE FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = :id AND DATA_DEMISSAO IS NULL AND TIPO = 'PR'", {{"id", id}});
      break;
    case tePecuarista: c.ExecuteWith("DELETE FROM TALVO_PEC.PECUARISTA WHERE ID_ENTIDADE = :id", {{"id", id}}); break;
    case teRepresentante: c.ExecuteWith("DELETE FROM TALVO_FIN.REPRESENTANTE WHERE ID_ENTIDADE = :id", {{"id", id}}); break;
    case teTransportadora:
      c.ExecuteWith("DELETE FROM TALVO_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = :k AND ID_ENTIDADE = :id",
                    {{"k", q.FieldByName("SEQUENCIAL_TRANSPORTADORA").Value()}, {"id", id}});
      break;
    case teCooperado:
      c.ExecuteWith("DELETE FROM TALVO_COOP.COOPERADO WHERE ID_COOPERADO = :k", {{"k", q.FieldByName("ID_COOPERADO").Value()}});
      break;
    case teTerceiro:
      c.ExecuteWith("DELETE FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = :id AND DATA_DEMISSAO IS NULL AND TIPO = 'TR'", {{"id", id}});
      break;
    default: break;
  }
  // Runs after the role's own row is gone, for each role alike, because adviser and rancher are
  // also recognised by this relation row.
  c.ExecuteWith("DELETE FROM TALVO_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE AND ID_TIPO_ENTIDADE = :tipo",
                {{"OLD_ID_ENTIDADE", id}, {"tipo", Q_Parametro_Setup.FieldByName(kTipos[t].colunaId).Value()}});
  // The special regime belongs to the rancher role: its panel is hidden and the flag reset
  // directly in the table. The reload below then brings the new value into the form.
  if (t == tePecuarista) {
    pnlRegimeEspecial->SetVisible(false);
    c.ExecuteWith("update /*PRG#4370*/ talvo_ven.entidade    set regime_especial = 0  where id_entidade = :id_entidade",
                  {{"id_entidade", id}});
  }
  // Reads entity and roles again so that the marks show the removal. The deletion itself is not
  // committed yet.
  PreparaDetalhe(static_cast<int>(id.AsInteger()), false);
}

// --- activation and history -----------------------------------------------------------

void TF_Entidade2_Detalhe::B_BloquearClick(ui::Component*) {
  auto* login = ui::Form::Create<TF_Login_Confirmacao>(GetApplication());
  struct Libera {
    TF_Login_Confirmacao* l;
    ~Libera() { ui::Free(l); }
  } libera{login};
  // The password field is emptied, so the person confirming has to type it.
  login->Senha->Clear();
  login->ShowModal();
  if (!login->conectou) return;
  // Takes the user the login reports, or the typed name if it reports none. Blanks are cut off and
  // the name is raised to capitals, since it is compared directly with the stored one.
  const std::string usuario = Upper(Trim(login->current_user.empty() ? login->Usuario->Text() : login->current_user));
  auto q = DataModule_Library->Database1.Session().Prepare(
      " select permite_bloquear_entidade, permite_desbloquear_entidade from talvo_rh.funcionario   where username = :usuario ");
  q.Bind("usuario", usuario);
  const bool achou = q.Step();
  // The caption names the action that is on offer, so it also tells the current state: "&Inativar"
  // means that the entity is active now.
  const bool inativar = B_Bloquear->Caption() == "&Inativar";
  // Column 0 is the permission to deactivate and column 1 the one to activate. An unknown user
  // gets 0 and is refused.
  const int permissao = achou ? static_cast<int>(q.Column(inativar ? 0 : 1).AsInteger()) : 0;
  if (permissao != 1) {
    ui::MessageDlg(inativar ? "Atenção! Usuário sem permissão para Inativar Entidade! Verifique! "
                            : "Atenção! Usuário sem permissão para Ativar Entidade! Verifique! ",
                   ui::mtError, ui::mbOK);
    return;
  }
  db::Database& b = DataModule_Library->Database1;
  if (!b.InTransaction()) b.StartTransaction();
  // The confirming login authorises the change; the connected user is the one recorded with it.
  b.Session().ExecuteWith("UPDATE TALVO_VEN.ENTIDADE    SET ATIVA = :ATIVA,        DATA_BLOQUEIO_DESBLOQUEIO = SYSDATE,"
                          "        USUARIO_BLOQUEIO_DESBLOQUEIO = TRIM(USER) WHERE ID_ENTIDADE = :ID_ENTIDADE",
                          {{"ATIVA", inativar ? 0 : 1}, {"ID_ENTIDADE", qryEntidade.FieldByName("ID_ENTIDADE").Value()}});
  // The table is already changed at this point; the field is set as well, so that the screen and a
  // later save carry the same value. The row therefore stays in edit.
  if (!EditandoEntidade()) qryEntidade.Edit();
  qryEntidade.FieldByName("ATIVA").SetAsInteger(inativar ? 0 : 1);
  // Locks or unlocks the page to match the new state and turns the button's caption round for the
  // next click.
  AplicaAtivacao();
  ui::MessageDlg(inativar ? "Entidade Inativada com Sucesso!" : "Entidade Ativada com Sucesso!", ui::mtInformation, ui::mbOK);
}

void TF_Entidade2_Detalhe::B_HistoricoClick(ui::Component*) {
  auto* f = ui::Form::Create<TF_Historico_Entidade>(this);
  struct Libera {
    ui::Component* f;
    ~Libera() { ui::Free(f); }
  } libera{f};
  f->ShowModal();
}

// The e-mail types: the grid's "Tipo" shows each type's description and offers them to choose.
void TF_Entidade2_Detalhe::CarregaTiposEmail() {
  // Looked up by the name that the constructor composes from grid and field. Renaming either
  // leaves the pick list empty.
  ui::GridColumn* tipo = Find<ui::GridColumn>("gridEmailsTIPO_MAIL");
  // The types are read once for each form; later openings of Q_Email find the list filled and
  // return. An empty result is asked for again next time.
  if (!tipo || !tipo->PickItems.empty()) return;
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText("SELECT V.CODIGO, V.DESCRICAO FROM TALVO_VEN.V_TIPO_EMAIL V");
  q.Open();
  for (; !q.Eof(); q.Next())
    tipo->PickItems.push_back({q.FieldByName("CODIGO").AsString(), q.FieldByName("DESCRICAO").AsString()});
}
