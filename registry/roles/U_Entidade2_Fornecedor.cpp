/*
 * Edits the supplier row of the entity open in the entity detail, together with its block history,
 * occurrences, warehouses and bank accounts. The constructor builds the SQL, the tabs and the
 * event links; FormCreate opens the row by ID_ENTIDADE and AbreFilhos opens the dependent lists.
 * Search buttons and exit handlers fill codes and descriptions, and qryFornecedorBeforePost turns
 * codes into ids and stops invalid data. GravaFornecedor copies the entity's data into the row and
 * writes it with the role row in one transaction. The dependent lists need a saved supplier, so
 * their buttons go through SalvaFornecedorPrimeiro first.
 */
#include "registry/roles/U_Entidade2_Fornecedor.h"

#include <QApplication>
#include <QPalette>
#include <QString>
#include <QTextCursor>
#include <tuple>
#include <stdexcept>

#include "foundation/BaseFormParts.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/DbError.h"
#include "platform/db/DelphiDate.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "registry/roles/PapelEntidade.h"
#include "registry/roles/U_Entidade2_FornecedorArmazemDetalhe.h"
#include "registry/roles/U_Entidade2_Fornecedor_ContasBancarias.h"
#include "registry/roles/U_Entidade2_Fornecedor_Ocorrencia.h"
#include "registry/PerguntaGravar.h"

TF_Entidade2_Fornecedor* F_Entidade2_Fornecedor = nullptr;

namespace {

// An SQL comment placed right after the verb of the statements; it does not change what they do.
// The text joined after it has to start with a space or the closing of the previous word is lost.
const char* const kPRG = "/*PRG # 4371*/";

// The columns both statements of the supplier row write (the insert also the key and the code).
const char* const kColunas[] = {
    "TIPO_PESSOA", "CGC", "INSCRICAO_ESTADUAL", "RAZAO_SOCIAL", "NOME_FANTASIA", "CEP", "ENDERECO", "NUMERO", "BAIRRO",
    "CIDADE", "UF", "CAIXA_POSTAL", "E_MAIL", "FONE", "FAX", "CBO", "ID_TIPO_FORNECEDOR", "CGC_MATRIZ", "NOME_VENDEDOR",
    "CODIGO_BANCO", "CODIGO_AGENCIA", "DIGITO_AGENCIA", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_CORRENTE",
    "TIPO_CONTA", "TIPO_FORNECEDOR", "SITUACAO", "FORMA_LANCAMENTO", "TIPO_CHAVE", "CHAVE_PIX", "FORMA_ENVIO_COTACAO",
    "ID_LAYOUT_ORDEM_COMPRA", "ORGAO_EMISSOR_RG", "NUMERO_INSCRICAO_INSS", "SUJEITO_PRAZO_FIXO_VECTO",
    "SUJEITO_RETENCAO_IVA", "LIMINAR_EXCLUIR_ICMS_BASE_PIS", "PREVIDENCIA_SOBRE_RECEITA_BRU", "FORMA_CALCULO_DIFAL",
    "NATUREZA_ESTABELECIMENTO", "SIF", "ORGAO_SANITARIO", "FORMA_RECEPCAO_PROD_MAT", "ID_LAYOUT_ARQUIVO_EXP_REC",
    "ID_LAYOUT_ETIQUETA_TERCEIROS", "PRECO_JUSTO", "QUALIDADE", "PONTUALIDADE", "ATENDIMENTO", "INDICE_DESEMPENHO",
    "CHEQUE_DEVOLVIDO", "CHEQUE_ROUBADO", "PROTESTO", "ACAO_JUDICIAL", "PONTUALIDADE_PAGTOS", "BALANCO_ATUAL",
    "BALANCO_ULTIMO", "BALANCO_PENULTIMO", "CODIGO_CONTA_CONTABIL", "ID_HISTORICO"};

// The receiving methods: code and text.
const std::pair<const char*, const char*> kFormasRecepcao[] = {
    {"", "Sem Regra Definida"},
    {"0", "Recepcionar pela Etiqueta do Fornecedor usando dados do arquivo"},
    {"1", "Recepcionar pela Etiqueta do Fornecedor usando dados do codbar"},
    {"2", "Recepcionar com Etiqueta Própria e completar dados"},
    {"3", "Recepcionar com Etiqueta Própria manualmente"},
    {"4", "Gerar Etiquetas Automaticamente usando dados do arquivo"}};

// An unknown or empty code gets the same text as the "no rule" entry. The SELECT of the supplier
// row and the messages of the save both take their wording from here, so the screen and the errors
// agree.
std::string TextoFormaRecepcao(const std::string& codigo) {
  for (const auto& [c, t] : kFormasRecepcao)
    if (codigo == c) return t;
  return "Sem Regra Definida";
}

std::string Trim(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }
// Null, an empty string and a string of blanks count as the same missing value, so a field the
// clerk filled with spaces does not pass a required-field check.
bool Vazio(const db::Field& f) { return f.IsNull() || Trim(f.AsString()).empty(); }
// Counts characters after trimming and not bytes: "ação" gives 4, although its UTF-8 text takes 6
// bytes. The length checks of the PIX key depend on this.
int Tamanho(const std::string& s) { return static_cast<int>(QString::fromStdString(Trim(s)).size()); }

// Frees the dialog at the end of the scope, also when one of its methods throws; a null pointer is
// accepted and ignored.
struct Libera {
  ui::Component* f;
  ~Libera() {
    if (f) ui::Free(f);
  }
};

// The one way this form reaches the entity row. Without an open entity detail there is no entity
// to work on, so it throws a logic_error and does not go through a null pointer.
db::Query& Entidade() {
  if (!F_Entidade2_Detalhe) throw std::logic_error("TF_Entidade2_Fornecedor: the entity detail is not open");
  return F_Entidade2_Detalhe->qryEntidade;
}

}  // namespace

// --- construction -----------------------------------------------------------------------------

TF_Entidade2_Fornecedor::TF_Entidade2_Fornecedor(ui::Component* owner) : TF_DetailGrid2(owner, "F_Entidade2_Fornecedor") {
  SetCaption("Fornecedor");
  SetClientSize(800, 560);
  db::Database* base = &DataModule_Library->Database1;
  for (db::Query* q : {&qryFornecedor, &qryBloqueio, &Q_Ocorrencia, &qryArmazem, &Q_ContaCorrenteEntidade,
                       &qryGrupoFornecedor, &qryFornecimento})
    q->SetDatabase(base);

  // --- the supplier row ---
  std::string colunas;
  // ORGAO_SANITARIO is left out because the SELECT below computes it with a CASE under the same
  // name; listing it here too would return two columns with one name. The write statements further
  // down still include it.
  for (const char* c : kColunas) {
    if (std::string(c) == "ORGAO_SANITARIO") continue;
    colunas += std::string("F.") + c + ", ";
  }
  // With cached updates Post keeps the change in memory and ApplyUpdates sends it through
  // usqlFornecedor. GravaFornecedor relies on this to put the write inside its transaction.
  qryFornecedor.SetCachedUpdates(true);
  qryFornecedor.SetUpdateObject(&usqlFornecedor);
  // The joins are LEFT JOINs so that a supplier with no account, bank, type or layout is still
  // returned. The sanitary body has a fallback: a row with TIPO_FORNECEDOR 'P', SIF '123' and a
  // null ORGAO_SANITARIO is read as 'SIF', and the next save writes that value to the table.
  qryFornecedor.SQL().SetLines({
      std::string("SELECT ") + kPRG + " F.ID_ENTIDADE, F.CODIGO_FORNECEDOR, " + colunas,
      "       CASE WHEN F.ORGAO_SANITARIO IS NULL AND F.TIPO_FORNECEDOR = 'P' AND F.SIF IS NOT NULL THEN 'SIF'",
      "            ELSE F.ORGAO_SANITARIO END ORGAO_SANITARIO,",
      "       CC.CONTA, CC.DESCRICAO_CONTA, H.CODIGO_HISTORICO, H.DESCRICAO DESCRICAO_HISTORICO,",
      "       F.CODIGO_EMPENHO, EM.DESCRICAO DESCRICAO_EMPENHO, LOC.DESCRICAO LAYOUT_ORDEM_COMPRA,",
      "       TF.CODIGO_TIPO_FORNECEDOR, TF.DESCRICAO, B.NOME DESCRICAO_BANCO,",
      "       LA.DESCRICAO DESCRICAO_MODELO_ARQUIVO, LE.DESCRICAO DESCRICAO_MODELO_ETIQUETA,",
      "       CASE F.FORMA_RECEPCAO_PROD_MAT WHEN '0' THEN '" + TextoFormaRecepcao("0") + "'",
      "            WHEN '1' THEN '" + TextoFormaRecepcao("1") + "' WHEN '2' THEN '" + TextoFormaRecepcao("2") + "'",
      "            WHEN '3' THEN '" + TextoFormaRecepcao("3") + "' WHEN '4' THEN '" + TextoFormaRecepcao("4") + "'",
      "            ELSE 'Sem Regra Definida' END DESC_FORMA_RECEPCAO_PROD_MAT",
      "  FROM TALVO_MAT.FORNECEDOR F",
      "  LEFT JOIN TALVO_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = F.CODIGO_CONTA_CONTABIL",
      "  LEFT JOIN TALVO_FIS.HISTORICO H ON H.ID_HISTORICO = F.ID_HISTORICO",
      "  LEFT JOIN TALVO_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = F.CODIGO_EMPENHO",
      "  LEFT JOIN TALVO_MAT.LAYOUT_ORDEM_COMPRA LOC ON LOC.ID_LAYOUT_ORDEM_COMPRA = F.ID_LAYOUT_ORDEM_COMPRA",
      "  LEFT JOIN TALVO_MAT.TIPO_FORNECEDOR TF ON TF.ID_TIPO_FORNECEDOR = F.ID_TIPO_FORNECEDOR",
      "  LEFT JOIN TALVO_FIN.BANCO B ON B.CODIGO_BANCO = F.CODIGO_BANCO",
      "  LEFT JOIN TALVO_VEN.LAYOUT_ARQUIVO_EXP_REC LA ON LA.ID_LAYOUT_ARQUIVO_EXP_REC = F.ID_LAYOUT_ARQUIVO_EXP_REC",
      "  LEFT JOIN TALVO_VEN.LAYOUT_ETIQUETA_TERCEIROS LE",
      "         ON LE.ID_LAYOUT_ETIQUETA_TERCEIROS = F.ID_LAYOUT_ETIQUETA_TERCEIROS",
      " WHERE F.ID_ENTIDADE = :ID_ENTIDADE"});
  {
    std::string cols, vals, sets;
    // Builds the three lists from one array so that the insert and the update cannot drift apart.
    // For TIPO_PESSOA it adds ", TIPO_PESSOA", ", :TIPO_PESSOA" and "TIPO_PESSOA = :TIPO_PESSOA".
    // The first two begin with a comma because the key and the code come before them; the SET list
    // must not, hence the test for an empty string.
    for (const char* c : kColunas) {
      cols += std::string(", ") + c;
      // An insert with no DIFAL method stores 'U'. The update has no such default and writes the
      // value it is given, null included.
      vals += std::string(c) == "FORMA_CALCULO_DIFAL" ? ", NVL(:FORMA_CALCULO_DIFAL, 'U')" : std::string(", :") + c;
      sets += std::string(sets.empty() ? "" : ", ") + c + " = :" + c;
    }
    usqlFornecedor.InsertSQL.SetText(std::string("INSERT ") + kPRG + " INTO TALVO_MAT.FORNECEDOR (ID_ENTIDADE, CODIGO_FORNECEDOR" +
                                     cols + ") VALUES (:ID_ENTIDADE, :CODIGO_FORNECEDOR" + vals + ")");
    // CODIGO_FORNECEDOR is not in the SET list, so the code given at the insert stays with the
    // row. The OLD_ parameter finds the row by the key it was read with.
    usqlFornecedor.ModifySQL.SetText(std::string("UPDATE ") + kPRG + " TALVO_MAT.FORNECEDOR SET " + sets +
                                     " WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE");
  }

  // --- purchase-block history ---
  qryBloqueio.SQL().SetText(std::string("SELECT ") + kPRG +
                            " SEQUENCIAL_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO,"
                            " CASE WHEN TIPO = 'B' THEN 'Bloqueado' ELSE 'Desbloqueado' END DESCRICAO_TIPO, USUARIO"
                            " FROM TALVO_MAT.HISTORICO_BLOQUEIO_FORNECEDOR WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"
                            " ORDER BY SEQUENCIAL_HISTORICO_BLOQUEIO");

  // --- occurrences ---
  Q_Ocorrencia.SetCachedUpdates(true);
  Q_Ocorrencia.SetUpdateObject(&pd_Ocorrencia);
  Q_Ocorrencia.SQL().SetText(std::string("SELECT ") + kPRG +
                             " ID_OCORRENCIA_FORNECEDOR, CODIGO_FORNECEDOR, USUARIO, DATA_CRIACAO, USUARIO_LEITURA,"
                             " DATA_LEITURA, HISTORICO FROM TALVO_MAT.OCORRENCIA_FORNECEDOR"
                             " WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"
                             " ORDER BY DATA_CRIACAO DESC, ID_OCORRENCIA_FORNECEDOR DESC");
  pd_Ocorrencia.InsertSQL.SetText(
      "INSERT INTO TALVO_MAT.OCORRENCIA_FORNECEDOR (ID_OCORRENCIA_FORNECEDOR, CODIGO_FORNECEDOR, USUARIO, DATA_CRIACAO,"
      " USUARIO_LEITURA, DATA_LEITURA, HISTORICO) VALUES (:ID_OCORRENCIA_FORNECEDOR, :CODIGO_FORNECEDOR, :USUARIO,"
      " :DATA_CRIACAO, :USUARIO_LEITURA, :DATA_LEITURA, :HISTORICO)");
  pd_Ocorrencia.ModifySQL.SetText(
      "UPDATE TALVO_MAT.OCORRENCIA_FORNECEDOR SET USUARIO = :USUARIO, DATA_CRIACAO = :DATA_CRIACAO,"
      " USUARIO_LEITURA = :USUARIO_LEITURA, DATA_LEITURA = :DATA_LEITURA, HISTORICO = :HISTORICO"
      " WHERE ID_OCORRENCIA_FORNECEDOR = :OLD_ID_OCORRENCIA_FORNECEDOR");
  pd_Ocorrencia.DeleteSQL.SetText(
      "DELETE FROM TALVO_MAT.OCORRENCIA_FORNECEDOR WHERE ID_OCORRENCIA_FORNECEDOR = :OLD_ID_OCORRENCIA_FORNECEDOR");
  // A new occurrence takes its key from the sequence at once and copies the supplier's code, so
  // the supplier row must already be saved; sbAdicionaOcorrenciaClick sees to that before it opens
  // the dialog.
  Q_Ocorrencia.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("ID_OCORRENCIA_FORNECEDOR")
        .SetValue(DataModule_Library->Database1.Session().QueryValue(
            std::string("SELECT ") + kPRG + " TALVO_MAT.SQ_OCORRENCIA_FORNECEDOR.NEXTVAL RESULT FROM DUAL "));
    ds.FieldByName("CODIGO_FORNECEDOR").SetValue(F("CODIGO_FORNECEDOR").Value());
    ds.FieldByName("USUARIO").SetAsString(UsuarioAtual());
    // The workstation's date, without the time.
    ds.FieldByName("DATA_CRIACAO").SetAsDateTime(static_cast<double>(static_cast<int64_t>(db::NowLocal())));
  };

  // --- warehouses ---
  qryArmazem.SetCachedUpdates(true);
  qryArmazem.SetUpdateObject(&updtArmazem);
  // RAZAO_SOCIAL comes from the supplier through the join and is for display; the write statements
  // below are built from the warehouse's own columns.
  qryArmazem.SQL().SetText(std::string("SELECT ") + kPRG +
                           " A.ID_ARMAZEM, A.CODIGO_FORNECEDOR, A.NOME, A.ENDERECO, A.BAIRRO, A.CEP, A.CIDADE, A.ESTADO,"
                           " A.FONE, A.CAPACIDADE_ARMAZENAMENTO, A.UNIDADE_MEDIDA, A.OBSERVACAO, F.RAZAO_SOCIAL"
                           " FROM TALVO_MAT.ARMAZEM A JOIN TALVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = A.CODIGO_FORNECEDOR"
                           " WHERE A.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR ORDER BY A.NOME");
  {
    const char* campos[] = {"CODIGO_FORNECEDOR", "NOME", "ENDERECO", "BAIRRO", "CEP", "CIDADE", "ESTADO", "FONE",
                            "CAPACIDADE_ARMAZENAMENTO", "UNIDADE_MEDIDA", "OBSERVACAO"};
    std::string c, v, m;
    // The same building as for the supplier row: the insert lists start with a comma after
    // ID_ARMAZEM, while the SET list starts without one.
    for (const char* n : campos) {
      c += std::string(", ") + n;
      v += std::string(", :") + n;
      m += std::string(m.empty() ? "" : ", ") + n + " = :" + n;
    }
    updtArmazem.InsertSQL.SetText("INSERT INTO TALVO_MAT.ARMAZEM (ID_ARMAZEM" + c + ") VALUES (:ID_ARMAZEM" + v + ")");
    updtArmazem.ModifySQL.SetText("UPDATE TALVO_MAT.ARMAZEM SET " + m + " WHERE ID_ARMAZEM = :OLD_ID_ARMAZEM");
    updtArmazem.DeleteSQL.SetText("DELETE FROM TALVO_MAT.ARMAZEM WHERE ID_ARMAZEM = :OLD_ID_ARMAZEM");
  }
  // The Required flags are switched off because a new row gets its joined RAZAO_SOCIAL from
  // nowhere before the list is reopened, and a flag left on could stop the post.
  qryArmazem.AfterOpen = [](db::DataSet& ds) {
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
    ds.FieldByName("CAPACIDADE_ARMAZENAMENTO").DisplayFormat = "###,###,##0.000";
  };
  // Key and supplier code are set as soon as the row is inserted. The code is the link by which
  // AbreFilhos finds the warehouse again.
  qryArmazem.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("ID_ARMAZEM").SetAsFloat(ProximaSequencia("TALVO_MAT.SQ_ID_ARMAZEM"));
    ds.FieldByName("CODIGO_FORNECEDOR").SetValue(F("CODIGO_FORNECEDOR").Value());
  };

  // --- bank accounts: an account whose bank is unknown is listed too ---
  Q_ContaCorrenteEntidade.SetCachedUpdates(true);
  Q_ContaCorrenteEntidade.SetUpdateObject(&UPD_ContaCorrenteEntidade);
  // Active accounts come first and, within each group, the newest key first. The favoured entity
  // is joined to its supplier row to show code and name; when it has none, CODIGO_FORNECEDOR and
  // RAZAO_FAVORECIDO stay null.
  Q_ContaCorrenteEntidade.SQL().SetText(
      std::string("SELECT ") + kPRG +
      " C.ID_CONTA_CORRENTE_ENTIDADE, C.ID_ENTIDADE, C.CODIGO_BANCO, C.AGENCIA, C.DIGITO_AGENCIA, C.CONTA,"
      " C.DIGITO_CONTA, C.TIPO_CONTA, C.ATIVA, C.NOME, C.CNPJ_CPF_FAVORECIDO, C.TIPO_PESSOA_FAVORECIDO,"
      " C.BENEFICIARIO_TERCEIRO, C.ID_ENTIDADE_FAVORECIDO, B.NOME NOME_BANCO,"
      " CASE WHEN C.ATIVA = 1 THEN 'Sim' ELSE 'Não' END DESCRICAO_ATIVA,"
      " CASE WHEN C.TIPO_CONTA = 1 THEN 'Corrente' ELSE 'Poupança' END DESCRICAO_TIPO_CONTA,"
      " FV.CODIGO_FORNECEDOR, FV.RAZAO_SOCIAL RAZAO_FAVORECIDO"
      " FROM TALVO_FIN.CONTA_CORRENTE_ENTIDADE C"
      " LEFT JOIN TALVO_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO"
      " LEFT JOIN TALVO_MAT.FORNECEDOR FV ON FV.ID_ENTIDADE = C.ID_ENTIDADE_FAVORECIDO"
      " WHERE C.ID_ENTIDADE = :ID_ENTIDADE ORDER BY C.ATIVA DESC, C.ID_CONTA_CORRENTE_ENTIDADE DESC");
  {
    const char* campos[] = {"ID_ENTIDADE", "CODIGO_BANCO", "AGENCIA", "DIGITO_AGENCIA", "CONTA", "DIGITO_CONTA",
                            "TIPO_CONTA", "ATIVA", "NOME", "CNPJ_CPF_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO",
                            "BENEFICIARIO_TERCEIRO", "ID_ENTIDADE_FAVORECIDO"};
    std::string c, v, m;
    for (const char* n : campos) {
      c += std::string(", ") + n;
      v += std::string(", :") + n;
      m += std::string(m.empty() ? "" : ", ") + n + " = :" + n;
    }
    UPD_ContaCorrenteEntidade.InsertSQL.SetText("INSERT INTO TALVO_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE" +
                                                c + ") VALUES (:ID_CONTA_CORRENTE_ENTIDADE" + v + ")");
    UPD_ContaCorrenteEntidade.ModifySQL.SetText("UPDATE TALVO_FIN.CONTA_CORRENTE_ENTIDADE SET " + m +
                                                " WHERE ID_CONTA_CORRENTE_ENTIDADE = :OLD_ID_CONTA_CORRENTE_ENTIDADE");
    UPD_ContaCorrenteEntidade.DeleteSQL.SetText(
        "DELETE FROM TALVO_FIN.CONTA_CORRENTE_ENTIDADE WHERE ID_CONTA_CORRENTE_ENTIDADE = :OLD_ID_CONTA_CORRENTE_ENTIDADE");
  }
  Q_ContaCorrenteEntidade.AfterOpen = [](db::DataSet& ds) {
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
  };
  // A new account starts as an active current account in the entity's own name: holder, document
  // and person type are copied from the entity, and BENEFICIARIO_TERCEIRO is 0. The dialog
  // therefore has to change these fields just for an account held by someone else.
  Q_ContaCorrenteEntidade.AfterInsert = [this](db::DataSet& ds) {
    auto c = [&ds](const char* n) -> db::Field& { return ds.FieldByName(n); };
    c("ID_CONTA_CORRENTE_ENTIDADE").SetAsFloat(ProximaSequencia("TALVO_FIN.SQ_CONTA_CORRENTE_ENTIDADE"));
    c("ID_ENTIDADE").SetValue(F("ID_ENTIDADE").Value());
    c("NOME").SetValue(F("RAZAO_SOCIAL").Value());
    c("ATIVA").SetAsInteger(1);
    c("TIPO_CONTA").SetAsInteger(1);
    c("CNPJ_CPF_FAVORECIDO").SetValue(Entidade().FieldByName("CPF_CNPJ").Value());
    c("TIPO_PESSOA_FAVORECIDO").SetValue(Entidade().FieldByName("TIPO_ENTIDADE").Value());
    c("BENEFICIARIO_TERCEIRO").SetAsInteger(0);
  };
  // Runs before the account goes into the cache. It first rebuilds the two description columns,
  // which come from CASE expressions of the SELECT and would otherwise keep the text from before
  // the edit in the grid.
  Q_ContaCorrenteEntidade.BeforePost = [this](db::DataSet& ds) {
    auto c = [&ds](const char* n) -> db::Field& { return ds.FieldByName(n); };
    c("DESCRICAO_ATIVA").SetAsString(c("ATIVA").AsInteger() == 1 ? "Sim" : "Não");
    c("DESCRICAO_TIPO_CONTA").SetAsString(c("TIPO_CONTA").AsInteger() == 1 ? "Corrente" : "Poupança");
    const db::Field& favorecido = c("ID_ENTIDADE_FAVORECIDO");
    // An unchanged favoured entity is not checked again, so editing the branch of an older account
    // does not run into the duplicate test.
    const bool mudou = ds.State() == db::DataSetState::Insert ||
                       favorecido.OldValue().AsString() != favorecido.AsString();
    // The account's own key is excluded from the count, otherwise a saved row could count itself.
    // Example: entity 7 already has account 3 for favoured entity 20; a new account 9 for 20 finds
    // one row and is refused, and so is account 5 when it is changed to 20.
    if (mudou && !favorecido.IsNull() &&
        DataModule_Library->Database1.Session()
                .QueryValue("SELECT COUNT(*) FROM TALVO_FIN.CONTA_CORRENTE_ENTIDADE WHERE ID_ENTIDADE = :E"
                            " AND ID_ENTIDADE_FAVORECIDO = :F AND ID_CONTA_CORRENTE_ENTIDADE <> :K",
                            {{"E", c("ID_ENTIDADE").Value()}, {"F", favorecido.Value()},
                             {"K", c("ID_CONTA_CORRENTE_ENTIDADE").Value()}})
                .AsInteger() > 0) {
      ui::MessageDlg("Atenção! Favorecido já cadastrado para essa Entidade.", ui::mtWarning, ui::mbOK);
      ui::Abort();
    }
    // A third-party account must name its holder. The test is made on the supplier code of the
    // favoured entity, and 0 counts as not informed.
    if (c("BENEFICIARIO_TERCEIRO").AsInteger() == 1 && c("CODIGO_FORNECEDOR").AsFloat() == 0) {
      ui::MessageDlg("Atenção! É Necessário informar o Favorecido!", ui::mtWarning, ui::mbOK);
      ui::Abort();
    }
  };

  // --- screen ---
  B_Novo->SetVisible(false);
  // An entity has one supplier row, and Edita inserts it when it does not exist yet, so the form
  // offers no New button.
  B_Novo->SetWidth(0);
  new ui::ToolSeparator(this, "ToolButton1", ToolBar1);
  b_bloquear = AddToolButton(*this, ToolBar1, "b_bloquear", "&Bloquear Compra", "Bloquear/Desbloquear compras do fornecedor");
  b_bloquear->SetWidth(130);
  PageControl1 = new ui::PageControl(this, "PageControl1", this);
  PageControl1->SetAlign(ui::Align::Client);
  // Creates a tab and returns it; the Cria methods called below place their controls on these
  // tabs, so the tabs have to exist first.
  auto aba = [this](const char* nome, const char* titulo) {
    auto* t = new ui::TabSheet(this, nome, PageControl1);
    t->SetCaption(titulo);
    return t;
  };
  tsInformacoes = aba("tsInformacoes", "Informações");
  tbsRecebimento = aba("tbsRecebimento", "Recebimento");
  TabFiscal = aba("TabFiscal", "Fiscal");
  tsDesenpenho = aba("tsDesenpenho", "Índices de desempenho");
  tsFornecimento = aba("tsFornecimento", "Fornecimento");
  tsContabilidade = aba("tsContabilidade", "Contabilidade");
  tsHistBloqueio = aba("tsHistBloqueio", "Histórico de bloqueio");
  tsOcorrencia = aba("tsOcorrencia", "Ocorrência");
  tsArmazem = aba("tsArmazem", "Armazém");
  TabSheet1 = aba("TabSheet1", "Contas Bancárias");
  // The controls must be created before the event section, which assigns handlers through their
  // pointers.
  CriaInformacoes();
  CriaRecebimento();
  CriaFiscalDesempenho();
  CriaContabilidade();
  CriaHistoricos();
  CriaArmazemContas();
  CriaFornecimento();

  // --- events ---
  OnCreate = ui::Handler(this, &TF_Entidade2_Fornecedor::FormCreate);
  // The base form's OnShow is kept and called before this form's FormShow, which then has the last
  // word on what is enabled.
  auto mostraBase = OnShow;
  OnShow = [this, mostraBase](ui::Component* s) {
    if (mostraBase) mostraBase(s);
    FormShow(s);
  };
  OnCloseQuery = [this](ui::Component* s, bool& pode) { FormCloseQuery(s, pode); };
  OnClose = [this](ui::Component* s, ui::CloseAction& a) { FormClose(s, a); };
  B_Grava->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor::B_GravaClick);
  Grava1->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor::B_GravaClick);
  B_Sair->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor::B_SairClick);
  Sair1->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor::B_SairClick);
  b_bloquear->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor::b_bloquearClick);
  PageControl1->OnChange = ui::Handler(this, &TF_Entidade2_Fornecedor::PageControl1Change);
  qryFornecedor.OnNewRecord = [this](db::DataSet& ds) { qryFornecedorNewRecord(ds); };
  qryFornecedor.AfterInsert = [this](db::DataSet& ds) { qryFornecedorAfterInsert(ds); };
  qryFornecedor.BeforePost = [this](db::DataSet& ds) { qryFornecedorBeforePost(ds); };
  // Runs at each opening of the row. MASK_CNPJ must already hold the configured mask at that
  // moment, which is why FormCreate reads it before it opens the query.
  qryFornecedor.AfterOpen = [this](db::DataSet& ds) {
    // The descriptions come from outer joins; the code is set by the save.
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
    ds.FieldByName("CGC_MATRIZ").EditMask = MASK_CNPJ;
    ds.FieldByName("NUMERO_INSCRICAO_INSS").EditMask = "999.99999.99-9;0;_";
    ds.FieldByName("CBO").EditMask = "9999-99;0;_";
  };
  // Keeps the caption of the block button in step with the supplier the cursor stands on.
  qryFornecedor.AfterScroll = [this](db::DataSet&) { LeUltimoBloqueio(); };
  // Save follows the state of the dataset: it is enabled while the row is being edited or inserted
  // and goes off once the row is posted.
  dsFornecedor.OnStateChange = [this](db::DataSource&) { B_Grava->SetEnabled(Editando()); };
  // The branch can be typed only when the bank was found. dbeBancoExit writes the bank's name or
  // null into DESCRICAO_BANCO, and that change arrives here and switches the edit. FormShow
  // applies the same rule again after it has enabled the form.
  dsFornecedor.OnDataChange = [this](db::DataSource&, db::Field*) {
    dbeAgencia->SetEnabled(qryFornecedor.Active() && !Vazio(F("DESCRICAO_BANCO")));
  };
  rdgTipoChavePix->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor::rdgTipoChavePixClick);
  memChavePix->OnKeyPress = ui::KeyHandler(this, &TF_Entidade2_Fornecedor::memChavePixKeyPress);
  memChavePix->OnExit = ui::Handler(this, &TF_Entidade2_Fornecedor::memChavePixExit);
  sbPesquisaBanco->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor::sbPesquisaBancoClick);
  dbeBanco->OnExit = ui::Handler(this, &TF_Entidade2_Fornecedor::dbeBancoExit);
  b_layout->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor::b_layoutClick);
  DBEdit26->OnExit = ui::Handler(this, &TF_Entidade2_Fornecedor::DBEdit26Exit);
  b_Tipo->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor::b_TipoClick);
  DBEdit31->OnExit = ui::Handler(this, &TF_Entidade2_Fornecedor::DBEdit31Exit);
  Btn_RecModeloArquivo->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor::Btn_RecModeloArquivoClick);
  DBE_RecModeloArquivoFornecedor->OnExit = ui::Handler(this, &TF_Entidade2_Fornecedor::DBE_RecModeloArquivoFornecedorExit);
  Btn_RecModeloEtiqueta->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor::Btn_RecModeloEtiquetaClick);
  DBE_RecModeloEtiquetaFornecedor->OnExit =
      ui::Handler(this, &TF_Entidade2_Fornecedor::DBE_RecModeloEtiquetaFornecedorExit);
  DBLkpCb_FormaRecepProdMat->OnSelect = ui::Handler(this, &TF_Entidade2_Fornecedor::DBLkpCb_FormaRecepProdMatClick);
  // The sanitary fields belong to raw-material suppliers, so a change of the supplier type
  // switches them at once.
  rgTipoFornecedor->OnClick = [this](ui::Component*) { HabilitaOrgaoSanitario(); };
  sbPesquisaContaContabil->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor::sbPesquisaContaContabilClick);
  dbeContaContabil->OnExit = ui::Handler(this, &TF_Entidade2_Fornecedor::dbeContaContabilExit);
  sbPesquisaHistorico->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor::sbPesquisaHistoricoClick);
  dbeHistorico->OnExit = ui::Handler(this, &TF_Entidade2_Fornecedor::dbeHistoricoExit);
  // These edits share one key handler, which finds the matching search button by the sender. A new
  // code field with a search needs an entry here and in CodigoKeyDown.
  for (ui::DBEdit* e : {dbeBanco, DBEdit26, DBEdit31, DBE_RecModeloArquivoFornecedor, DBE_RecModeloEtiquetaFornecedor,
                        dbeContaContabil, dbeHistorico})
    e->OnKeyDown = [this](ui::Component* s, int& key, int shift) { CodigoKeyDown(s, key, shift); };
  sbAdicionaOcorrencia->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor::sbAdicionaOcorrenciaClick);
  sbModificaOcorrencia->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor::sbModificaOcorrenciaClick);
  sbExcluiOcorrencia->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor::sbExcluiOcorrenciaClick);
  // A double click does what the Modify button does, and the test keeps it from working while the
  // button is disabled.
  DBGrid1->OnDblClick = [this](ui::Component*) {
    if (sbModificaOcorrencia->Enabled()) sbModificaOcorrencia->Click();
  };
  F_Entidade2_Fornecedor = this;
}

TF_Entidade2_Fornecedor::~TF_Entidade2_Fornecedor() {
  if (F_Entidade2_Fornecedor == this) F_Entidade2_Fornecedor = nullptr;
}

void TF_Entidade2_Fornecedor::CriaInformacoes() {
  QWidget* p = tsInformacoes;
  // The local helpers below create a control, place it and bind it to a field of dsFornecedor. The
  // controls are created with the form as owner, while the parent given to them decides on which
  // tab or panel they appear.
  auto rotulo = [this, p](const char* nome, const std::string& texto, int x, int y, int w = 140) {
    return new ui::Label(this, nome, p, texto, {x, y, w, 14});
  };
  auto edit = [this](QWidget* pai, const char* nome, const char* campo, int x, int y, int w) {
    auto* e = new ui::DBEdit(this, nome, pai);
    e->SetBounds(x, y, w, 21);
    e->SetField(ui::BindField(&dsFornecedor, campo));
    return e;
  };
  auto texto = [this](QWidget* pai, const char* nome, const char* campo, int x, int y, int w) {
    auto* t = new ui::DBText(this, nome, pai);
    // The text is set 4 pixels lower than the given y so that it lines up with the content of the
    // 21-pixel edit beside it.
    t->SetBounds(x, y + 4, w, 14);
    t->SetField(ui::BindField(&dsFornecedor, campo));
    return t;
  };
  auto botao = [this](QWidget* pai, const char* nome, int x, int y) {
    auto* b = new ui::SpeedButton(this, nome, pai);
    b->SetCaption("...");
    b->SetBounds(x, y, 22, 21);
    return b;
  };
  // Captions and stored values are matched by position: in the payment group "Depósito" stores D,
  // "Boleto Bancário" B and "PIX" P. The two lists must keep the same length and order, and the
  // letters are the ones qryFornecedorBeforePost tests.
  auto grupo = [this](QWidget* pai, const char* nome, const char* titulo, const char* campo,
                      std::vector<std::string> itens, std::vector<std::string> valores, int x, int y, int w, int h,
                      int colunas = 1) {
    auto* g = new ui::DBRadioGroup(this, nome, pai);
    g->SetCaption(titulo);
    g->SetItems(itens);
    g->Values = std::move(valores);
    g->SetColumns(colunas);
    g->SetBounds(x, y, w, h);
    g->SetField(ui::BindField(&dsFornecedor, campo));
    return g;
  };
  rotulo("lbVendedor", "Vendedor", 8, 8);
  dbeVendedor = edit(p, "dbeVendedor", "NOME_VENDEDOR", 8, 24, 300);
  dbeVendedor->SetCharCase(ui::CharCase::Upper);
  rotulo("lbCNPJMatriz", "CNPJ da Matriz", 320, 8);
  dbeCNPJMatriz = edit(p, "dbeCNPJMatriz", "CGC_MATRIZ", 320, 24, 160);
  rotulo("lbBanco", "Banco", 8, 52);
  dbeBanco = edit(p, "dbeBanco", "CODIGO_BANCO", 8, 68, 50);
  // The edit takes at most 3 characters for the bank code; the name beside it is filled when the
  // edit is left.
  dbeBanco->SetMaxLength(3);
  sbPesquisaBanco = botao(p, "sbPesquisaBanco", 60, 68);
  lbDescricaoBanco = texto(p, "lbDescricaoBanco", "DESCRICAO_BANCO", 86, 68, 220);
  rotulo("lbAgencia", "Agência", 320, 52);
  dbeAgencia = edit(p, "dbeAgencia", "CODIGO_AGENCIA", 320, 68, 80);
  rotulo("lbDigitoAgencia", "Digito", 404, 52, 50);
  dbeDigitoAgencia = edit(p, "dbeDigitoAgencia", "DIGITO_AGENCIA", 404, 68, 40);
  dbeDigitoAgencia->SetMaxLength(10);
  rotulo("lbConta", "Conta", 452, 52);
  dbeConta = edit(p, "dbeConta", "CONTA_CORRENTE_FORNECEDOR", 452, 68, 120);
  rotulo("lbDigitoConta", "Digito", 576, 52, 50);
  dbeDigitoConta = edit(p, "dbeDigitoConta", "DIGITO_CONTA_CORRENTE", 576, 68, 40);
  dbeDigitoConta->SetMaxLength(10);
  rotulo("lbLayout", "Layout da Ordem de Compra", 8, 96, 200);
  DBEdit26 = edit(p, "DBEdit26", "ID_LAYOUT_ORDEM_COMPRA", 8, 112, 50);
  b_layout = botao(p, "b_layout", 60, 112);
  lbLayout = texto(p, "lbLayoutDescricao", "LAYOUT_ORDEM_COMPRA", 86, 112, 220);
  rotulo("lbTipo", "Tipo", 320, 96);
  DBEdit31 = edit(p, "DBEdit31", "CODIGO_TIPO_FORNECEDOR", 320, 112, 50);
  b_Tipo = botao(p, "b_Tipo", 372, 112);
  lbTipo = texto(p, "lbTipoDescricao", "DESCRICAO", 398, 112, 220);
  rgFormaEnvioCotacao = grupo(p, "rgFormaEnvioCotacao", "Formato Envio Cotação", "FORMA_ENVIO_COTACAO",
                              {"Impresso", "E-mail", "Web"}, {"F", "M", "W"}, 8, 142, 250, 50, 3);
  rgFormaLancamento = grupo(p, "rgFormaLancamento", "Forma de Pagamento", "FORMA_LANCAMENTO",
                            {"Depósito", "Boleto Bancário", "PIX"}, {"D", "B", "P"}, 266, 142, 330, 50, 3);
  // The order of these items is used in two ways. The PIX handlers go by the item index (0
  // telephone, 1 e-mail, 2 CPF/CNPJ, 3 random key), while the save goes by the stored value "01"
  // to "04". Moving or adding an item means changing both.
  rdgTipoChavePix = grupo(p, "rdgTipoChavePix", "Tipo Chave Pix", "TIPO_CHAVE",
                          {"Telefone", "E-mail", "CPF/CNPJ", "Chave Aleatória"}, {"01", "02", "03", "04"}, 8, 196, 420, 50,
                          4);
  rotulo("lbChavePix", "Chave Pix", 436, 192);
  memChavePix = new ui::DBMemo(this, "memChavePix", p);
  memChavePix->SetBounds(436, 208, 340, 40);
  memChavePix->SetField(ui::BindField(&dsFornecedor, "CHAVE_PIX"));
  // Enter is not taken as a line break, so the key stays on one line although the control is a
  // memo.
  memChavePix->WantReturns = false;
  // Holds the fields of a natural person; FormShow shows the panel only when the entity's type is
  // F.
  pnlPessoaFisica = new ui::Panel(this, "pnlPessoaFisica", p);
  pnlPessoaFisica->SetBounds(8, 254, 420, 46);
  new ui::Label(this, "lbOrgaoEmissorRG", pnlPessoaFisica, "Orgão Emissor RG", {0, 0, 140, 14});
  dbeOrgaoEmissorRG = edit(pnlPessoaFisica, "dbeOrgaoEmissorRG", "ORGAO_EMISSOR_RG", 0, 16, 140);
  new ui::Label(this, "lbInscricaoINSS", pnlPessoaFisica, "Número Inscrição INSS", {150, 0, 160, 14});
  dbeInscricaoINSS = edit(pnlPessoaFisica, "dbeInscricaoINSS", "NUMERO_INSCRICAO_INSS", 150, 16, 140);
  // Shown by FormShow only when the payroll is in use and the supplier row exists with person type
  // F.
  gbSEFIP = new ui::GroupBox(this, "gbSEFIP", p);
  gbSEFIP->SetCaption("SEFIP");
  gbSEFIP->SetBounds(436, 254, 160, 50);
  new ui::Label(this, "lbCBO", gbSEFIP, "CBO", {8, 22, 30, 14});
  dbeCBO = edit(gbSEFIP, "dbeCBO", "CBO", 40, 18, 100);
  rgSituacao = grupo(p, "rgSituacao", "Situação", "SITUACAO", {"Ativo", "Inativo"}, {"A", "I"}, 8, 310, 180, 50, 2);
  rgTipoConta = grupo(p, "rgTipoConta", "Tipo de Conta", "TIPO_CONTA", {"Conta Corrente", "Conta Poupança"}, {"1", "2"},
                      196, 310, 260, 50, 2);
  // "Matéria-Prima" has to stay the second item: HabilitaOrgaoSanitario tests index 1, while the
  // save tests the stored value P.
  rgTipoFornecedor = grupo(p, "rgTipoFornecedor", "Tipo Fornecedor", "TIPO_FORNECEDOR", {"Material", "Matéria-Prima"},
                           {"M", "P"}, 464, 310, 220, 50, 2);
  cbPrazoFixo = new ui::DBCheckBox(this, "cbPrazoFixo", p);
  cbPrazoFixo->SetCaption("Sujeito a Prazos Fixos para Vencimentos");
  cbPrazoFixo->SetBounds(8, 368, 320, 18);
  cbPrazoFixo->SetField(ui::BindField(&dsFornecedor, "SUJEITO_PRAZO_FIXO_VECTO"));
}

void TF_Entidade2_Fornecedor::CriaRecebimento() {
  QWidget* p = tbsRecebimento;
  auto rotulo = [this, p](const char* nome, const std::string& texto, int x, int y, int w = 260) {
    return new ui::Label(this, nome, p, texto, {x, y, w, 14});
  };
  rotulo("lbOrgaoSanitario", "Órgão Sanitário", 8, 8);
  // A drop-down list admits no free text. Its items are read from the database in FormCreate,
  // after the row is opened.
  cbOrgaoSanitario = new ui::DBComboBox(this, "cbOrgaoSanitario", p);
  cbOrgaoSanitario->SetStyle(ui::ComboStyle::DropDownList);
  cbOrgaoSanitario->SetBounds(8, 24, 120, 21);
  cbOrgaoSanitario->SetField(ui::BindField(&dsFornecedor, "ORGAO_SANITARIO"));
  rotulo("lbCodigoInspecao", "Número da Inspeção", 140, 8);
  DBEditCodigoInspecao = new ui::DBEdit(this, "DBEditCodigoInspecao", p);
  DBEditCodigoInspecao->SetBounds(140, 24, 100, 21);
  DBEditCodigoInspecao->SetMaxLength(6);
  DBEditCodigoInspecao->SetField(ui::BindField(&dsFornecedor, "SIF"));
  rotulo("lbFormaRecepcao", "Forma Recepção Produtos/Materiais", 8, 52);
  DBLkpCb_FormaRecepProdMat = new ui::DBLookupComboBox(this, "DBLkpCb_FormaRecepProdMat", p);
  DBLkpCb_FormaRecepProdMat->SetBounds(8, 68, 460, 21);
  {
    // The list is filled from the same array that gives the texts of the SELECT and the messages.
    // Its first entry has an empty code and lets the clerk return to "no rule".
    std::vector<ui::DBLookupComboBox::Entry> formas;
    for (const auto& [c, t] : kFormasRecepcao) formas.push_back({c, t});
    DBLkpCb_FormaRecepProdMat->SetList(std::move(formas));
  }
  DBLkpCb_FormaRecepProdMat->SetField(ui::BindField(&dsFornecedor, "FORMA_RECEPCAO_PROD_MAT"));
  // Builds one model line: label, code edit, search button and description. The last three
  // parameters are references to the form's members, so the call also sets the pointers that the
  // constructor uses later for the events.
  auto modelo = [&](const char* rot, const char* nomeEdit, const char* campo, const char* nomeBotao, const char* nomeTexto,
                    const char* campoTexto, int y, ui::DBEdit*& e, ui::SpeedButton*& b, ui::DBText*& t) {
    rotulo((std::string("lb") + nomeEdit).c_str(), rot, 8, y);
    e = new ui::DBEdit(this, nomeEdit, p);
    e->SetBounds(8, y + 16, 60, 21);
    e->SetField(ui::BindField(&dsFornecedor, campo));
    b = new ui::SpeedButton(this, nomeBotao, p);
    b->SetCaption("...");
    b->SetBounds(70, y + 16, 22, 21);
    t = new ui::DBText(this, nomeTexto, p);
    t->SetBounds(98, y + 20, 360, 14);
    t->SetField(ui::BindField(&dsFornecedor, campoTexto));
  };
  // The pointers are filled by reference, and a wrong pair here would link the file model's search
  // to the label model's edit.
  modelo("Modelo Arquivo", "DBE_RecModeloArquivoFornecedor", "ID_LAYOUT_ARQUIVO_EXP_REC", "Btn_RecModeloArquivo",
         "lbModeloArquivo", "DESCRICAO_MODELO_ARQUIVO", 96, DBE_RecModeloArquivoFornecedor, Btn_RecModeloArquivo,
         lbModeloArquivo);
  modelo("Modelo Etiqueta", "DBE_RecModeloEtiquetaFornecedor", "ID_LAYOUT_ETIQUETA_TERCEIROS", "Btn_RecModeloEtiqueta",
         "lbModeloEtiqueta", "DESCRICAO_MODELO_ETIQUETA", 140, DBE_RecModeloEtiquetaFornecedor, Btn_RecModeloEtiqueta,
         lbModeloEtiqueta);
}

void TF_Entidade2_Fornecedor::CriaFiscalDesempenho() {
  // The same pairing of captions and values as in CriaInformacoes: "Base Única" stores U and "Base
  // Dupla" D. A new supplier starts with U.
  auto grupo = [this](QWidget* pai, const char* nome, const char* titulo, const char* campo, std::vector<std::string> itens,
                      std::vector<std::string> valores, int x, int y, int w, int h, int colunas) {
    auto* g = new ui::DBRadioGroup(this, nome, pai);
    g->SetCaption(titulo);
    g->SetItems(itens);
    g->Values = std::move(valores);
    g->SetColumns(colunas);
    g->SetBounds(x, y, w, h);
    g->SetField(ui::BindField(&dsFornecedor, campo));
    return g;
  };
  auto caixa = [this](QWidget* pai, const char* nome, const std::string& titulo, const char* campo, int x, int y, int w) {
    auto* c = new ui::DBCheckBox(this, nome, pai);
    c->SetCaption(titulo);
    c->SetBounds(x, y, w, 18);
    c->SetField(ui::BindField(&dsFornecedor, campo));
    return c;
  };
  QWidget* f = TabFiscal;
  rgFormaCalculoDifal = grupo(f, "rgFormaCalculoDifal", "Forma Cálculo Difal", "FORMA_CALCULO_DIFAL",
                              {"Base Única (Por Fora)", "Base Dupla (Por Dentro)"}, {"U", "D"}, 8, 8, 420, 50, 2);
  cbRetencaoIVA = caixa(f, "cbRetencaoIVA", "Sujeito a Retenção IVA", "SUJEITO_RETENCAO_IVA", 8, 66, 300);
  cbLiminar = caixa(f, "cbLiminar",
                    "Possui liminar sobre \"Exclusão do ICMS e FECP da base de cálculo de PIS/COFINS\"",
                    "LIMINAR_EXCLUIR_ICMS_BASE_PIS", 8, 90, 560);
  cbPrevidencia = caixa(f, "cbPrevidencia", "Contribuinte da \"Contribuição Previdenciaria sobre a Receita Bruta\"",
                        "PREVIDENCIA_SOBRE_RECEITA_BRU", 8, 114, 560);
  new ui::Label(this, "lbNatureza", f, "Natureza Estabelecimento", {8, 140, 200, 14});
  cbNaturezaEstabelecimento = new ui::DBLookupComboBox(this, "cbNaturezaEstabelecimento", f);
  cbNaturezaEstabelecimento->SetBounds(8, 156, 260, 21);
  // Keys are the digits stored in NATUREZA_ESTABELECIMENTO; a new supplier starts with 0, which is
  // the entry without a name.
  cbNaturezaEstabelecimento->SetList({{"0", "0 - "},
                                      {"1", "1 - Distribuidor"},
                                      {"2", "2 - Fabricante"},
                                      {"3", "3 - Operador Logístico"},
                                      {"4", "4 - Importador"}});
  cbNaturezaEstabelecimento->SetField(ui::BindField(&dsFornecedor, "NATUREZA_ESTABELECIMENTO"));

  QWidget* d = tsDesenpenho;
  // Creates a score edit with its label above it. The edits are 80 wide and the calls step x by
  // 88, so 8 pixels remain between them: 8, 96, 184, 272 and 360.
  auto nota = [this, d](const char* nome, const char* rot, const char* campo, int x) {
    new ui::Label(this, (std::string("lb") + nome).c_str(), d, rot, {x, 8, 90, 14});
    auto* e = new ui::DBEdit(this, nome, d);
    e->SetBounds(x, 24, 80, 21);
    e->SetField(ui::BindField(&dsFornecedor, campo));
    return e;
  };
  dbePrecoJusto = nota("dbePrecoJusto", "Preço Justo", "PRECO_JUSTO", 8);
  dbeQualidade = nota("dbeQualidade", "Qualidade", "QUALIDADE", 96);
  dbePontualidade = nota("dbePontualidade", "Pontualidade", "PONTUALIDADE", 184);
  dbeAtendimento = nota("dbeAtendimento", "Atendimento", "ATENDIMENTO", 272);
  dbeTotal = nota("dbeTotal", "Total", "INDICE_DESEMPENHO", 360);
  // The total is shown and not typed. FormShow sets it read-only again after HabilitaControles has
  // gone over the form.
  dbeTotal->SetReadOnly(true);
  dbeTotal->SetColor(ui::ReadOnlyColor());
  dbeTotal->SetTabStop(false);
  cbChequeDevolvido = caixa(d, "cbChequeDevolvido", "Cheque Devolvido", "CHEQUE_DEVOLVIDO", 8, 56, 160);
  cbChequeRoubado = caixa(d, "cbChequeRoubado", "Cheque Roubado", "CHEQUE_ROUBADO", 176, 56, 160);
  cbProtesto = caixa(d, "cbProtesto", "Protesto", "PROTESTO", 344, 56, 120);
  cbAcaoJudicial = caixa(d, "cbAcaoJudicial", "Ação Judicial", "ACAO_JUDICIAL", 8, 80, 160);
  cbPontualidadePagamento = caixa(d, "cbPontualidadePagamento", "Pontualidade Pagamento", "PONTUALIDADE_PAGTOS", 176, 80, 200);
  // The three balance groups share these lists. The values are paired by position, so "Ótimo"
  // stores O; a new supplier starts with B in all three.
  const std::vector<std::string> graus = {"Bom", "Ruim", "Ótimo"}, valores = {"B", "R", "O"};
  rgBalancoAtual = grupo(d, "rgBalancoAtual", "Balanço Atual", "BALANCO_ATUAL", graus, valores, 8, 110, 240, 50, 3);
  rgBalancoUltimo = grupo(d, "rgBalancoUltimo", "Último Balanço", "BALANCO_ULTIMO", graus, valores, 256, 110, 240, 50, 3);
  rgBalancoPenultimo =
      grupo(d, "rgBalancoPenultimo", "Penúltimo Balanço", "BALANCO_PENULTIMO", graus, valores, 504, 110, 240, 50, 3);
}

void TF_Entidade2_Fornecedor::CriaContabilidade() {
  QWidget* p = tsContabilidade;
  // Builds one line of the accounting tab and returns its controls through the reference
  // parameters. The button and the text follow the width of the edit: with 140 the edit ends at
  // 148, the button stands at 150 and the text at 178.
  auto linha = [&](const char* rot, const char* nomeEdit, const char* campo, const char* nomeBotao, const char* nomeTexto,
                   const char* campoTexto, int y, int largura, ui::DBEdit*& e, ui::SpeedButton*& b, ui::DBText*& t) {
    new ui::Label(this, (std::string("lb") + nomeEdit).c_str(), p, rot, {8, y, 160, 14});
    e = new ui::DBEdit(this, nomeEdit, p);
    e->SetBounds(8, y + 16, largura, 21);
    e->SetField(ui::BindField(&dsFornecedor, campo));
    b = new ui::SpeedButton(this, nomeBotao, p);
    b->SetCaption("...");
    b->SetBounds(10 + largura, y + 16, 22, 21);
    t = new ui::DBText(this, nomeTexto, p);
    t->SetBounds(38 + largura, y + 20, 420, 14);
    t->SetField(ui::BindField(&dsFornecedor, campoTexto));
  };
  // The edit is bound to CONTA, the account number the clerk knows, while the table stores
  // CODIGO_CONTA_CONTABIL. qryFornecedorBeforePost finds the one from the other.
  linha("Conta Contábil", "dbeContaContabil", "CONTA", "sbPesquisaContaContabil", "lbDescricaoConta", "DESCRICAO_CONTA", 8,
        140, dbeContaContabil, sbPesquisaContaContabil, lbDescricaoConta);
  // As with the account, the clerk types CODIGO_HISTORICO and the save stores the ID_HISTORICO
  // found for it.
  linha("Histórico", "dbeHistorico", "CODIGO_HISTORICO", "PesquisaHistorico", "lbDescricaoHistorico",
        "DESCRICAO_HISTORICO", 52, 80, dbeHistorico, sbPesquisaHistorico, lbDescricaoHistorico);
  CriaContaAnaliticaAutomatica();
  CriaContasPorEmpresa();
  CriaContasPorCategoria();
}

void TF_Entidade2_Fornecedor::CriaHistoricos() {
  // The column's name is the grid's name followed by the field, so the same field can be shown in
  // two grids of this form without a clash of names.
  auto coluna = [this](ui::GridView* g, const char* campo, const char* titulo, int largura) {
    auto* c = new ui::GridColumn(this, g->Name() + campo, g, campo);
    c->SetCaption(titulo);
    c->SetWidth(largura);
  };
  grdBloqueio = new ui::GridTableView(this, "grdBloqueio", tsHistBloqueio);
  grdBloqueio->SetAlign(ui::Align::Client);
  coluna(grdBloqueio, "DATA", "Data", 130);
  coluna(grdBloqueio, "MOTIVO", "Motivo", 360);
  coluna(grdBloqueio, "DESCRICAO_TIPO", "Tipo", 110);
  coluna(grdBloqueio, "USUARIO", "Usuário", 120);
  grdBloqueio->SetDataSource(&dsBloqueio);
  grdBloqueio->SetReadOnly(true);

  // The button panel is created before the grid, which then takes the space left to its side.
  auto* barra = new ui::Panel(this, "pnlOcorrenciaBotoes", tsOcorrencia);
  barra->SetAlign(ui::Align::Right);
  barra->SetWidth(100);
  auto botao = [this, barra](const char* nome, const char* texto, int y) {
    auto* b = new ui::SpeedButton(this, nome, barra);
    b->SetCaption(texto);
    b->SetBounds(6, y, 88, 24);
    return b;
  };
  sbAdicionaOcorrencia = botao("sbAdicionaOcorrencia", "Adiciona", 8);
  sbModificaOcorrencia = botao("sbModificaOcorrencia", "Modifica", 36);
  sbExcluiOcorrencia = botao("sbExcluiOcorrencia", "Exclui", 64);
  DBGrid1 = new ui::GridTableView(this, "DBGrid1", tsOcorrencia);
  DBGrid1->SetAlign(ui::Align::Client);
  coluna(DBGrid1, "ID_OCORRENCIA_FORNECEDOR", "Número", 70);
  coluna(DBGrid1, "USUARIO", "Criação", 120);
  coluna(DBGrid1, "DATA_CRIACAO", "Data", 90);
  coluna(DBGrid1, "USUARIO_LEITURA", "Baixado", 120);
  coluna(DBGrid1, "DATA_LEITURA", "Data", 90);
  DBGrid1->SetDataSource(&DS_Ocorrencia);
  DBGrid1->SetReadOnly(true);
  auto* menu = new ui::PopupMenu(this, "pmOcorrencia");
  DBGrid1->SetPopupMenu(menu);
  // The menu items click the buttons and hold no logic of their own, so a disabled button also
  // stops its menu item and its shortcut.
  for (auto [nome, legenda, atalho, b] : {std::tuple{"Adiciona2", "Adiciona", "Ins", sbAdicionaOcorrencia},
                                          std::tuple{"Modifica2", "Modifica", "Enter", sbModificaOcorrencia},
                                          std::tuple{"Exclui2", "Exclui", "Ctrl+Del", sbExcluiOcorrencia}}) {
    auto* item = AddMenuItem(*this, menu, nome, legenda, atalho);
    // Copied into a plain variable because a structured binding cannot be captured by a lambda
    // before C++20.
    ui::SpeedButton* botaoItem = b;
    item->OnClick = [botaoItem](ui::Component*) {
      if (botaoItem->Enabled()) botaoItem->Click();
    };
  }
}

// --- helpers ------------------------------------------------------------------------------------

bool TF_Entidade2_Fornecedor::Editando() const {
  // Insert counts as editing too, so a supplier not yet written passes the same tests as one being
  // changed.
  const auto s = qryFornecedor.State();
  return s == db::DataSetState::Edit || s == db::DataSetState::Insert;
}

void TF_Entidade2_Fornecedor::Edita() {
  // Puts the row into a state that accepts values: an existing supplier is edited, a missing one
  // is inserted with its defaults. A row already being edited is left alone, and what was typed
  // stays.
  if (!Editando()) {
    if (qryFornecedor.IsEmpty())
      qryFornecedor.Insert();
    else
      qryFornecedor.Edit();
  }
}

void TF_Entidade2_Fornecedor::Foca(ui::Control* controle) {
  // A hidden or disabled control cannot take the focus, and focusing the active one again is
  // skipped, so callers may pass a control without testing it first.
  if (!controle || !controle->Visible() || !controle->Enabled() || ActiveControl() == controle) return;
  FocaControle(controle);
}

// Reports a failed check and does not return: the abort leaves the caller and stops the post, so
// the checks that use it need no return of their own. The tab is brought to the front before the
// focus is set, because a control on a hidden tab cannot take it. A null tab leaves the current
// page as it is.
void TF_Entidade2_Fornecedor::Para(ui::TabSheet* aba, ui::Control* foco, const std::string& texto) {
  ui::MessageDlg(texto, ui::mtError, ui::mbOK);
  if (aba) PageControl1->SetActivePage(aba);
  Foca(foco);
  ui::Abort();
}

void TF_Entidade2_Fornecedor::CodigoKeyDown(ui::Component* sender, int& key, int) {
  // Only F3 is handled; other keys pass on unchanged. The search runs through the button, so it is
  // refused when the button is disabled.
  if (key != Qt::Key_F3) return;
  ui::SpeedButton* b = sender == dbeBanco                          ? sbPesquisaBanco
                       : sender == DBEdit26                        ? b_layout
                       : sender == DBEdit31                        ? b_Tipo
                       : sender == DBE_RecModeloArquivoFornecedor  ? Btn_RecModeloArquivo
                       : sender == DBE_RecModeloEtiquetaFornecedor ? Btn_RecModeloEtiqueta
                       : sender == dbeContaContabil                ? sbPesquisaContaContabil
                       : sender == dbeHistorico                    ? sbPesquisaHistorico
                                                                   : nullptr;
  if (b && b->Enabled()) b->Click();
}

// --- creation, show, close --------------------------------------------------------------------

void TF_Entidade2_Fornecedor::FormCreate(ui::Component*) {
  PageControl1->SetActivePage(tsInformacoes);
  // Read before the query is opened: the AfterOpen handler puts this mask on CGC_MATRIZ.
  MASK_CNPJ = LeConfiguracao("mascara_cnpj").AsString();
  qryFornecedor.Close();
  // The row is found by the entity and not by the supplier code, since a new supplier has no code
  // yet. An empty result is normal here and means the entity is not a supplier so far.
  qryFornecedor.ParamByName("ID_ENTIDADE").SetValue(Entidade().FieldByName("ID_ENTIDADE").Value());
  qryFornecedor.Open();
  AbreFilhos();
  // With no row there is no stored value behind these two boxes, so they are shown unchecked.
  if (qryFornecedor.IsEmpty()) {
    cbRetencaoIVA->SetChecked(false);
    cbLiminar->SetChecked(false);
  }
  std::vector<std::string> orgaos;
  auto q = DataModule_Library->Database1.Session().Prepare(std::string("select ") + kPRG +
                                                           " codigo from talvo_mat.v_orgao_sanitario");
  // The empty entry comes first so that the clerk can take a chosen body back.
  orgaos.push_back("");
  while (q.Step()) orgaos.push_back(q.Column(0).AsString());
  // The items arrive after the row was opened, so the combo is refreshed to find the current value
  // among them.
  cbOrgaoSanitario->SetItems(orgaos);
  cbOrgaoSanitario->Refresh();
  LeUltimoBloqueio();
}

void TF_Entidade2_Fornecedor::AbreFilhos() {
  // Without a supplier row the lists are opened for code 0, which keeps them active and lets the
  // emptiness tests below and in the handlers work. The parameter is set while the query is closed
  // and is used by the Open that follows.
  const db::Value codigo = qryFornecedor.IsEmpty() ? db::Value(0) : F("CODIGO_FORNECEDOR").Value();
  for (db::Query* q : {&qryBloqueio, &Q_Ocorrencia, &qryArmazem}) {
    q->Close();
    q->ParamByName("CODIGO_FORNECEDOR").SetValue(codigo);
    q->Open();
  }
  AbreContas();
  AbreContasPorEmpresa();
  AbreContasPorCategoria();
  AbreFornecimento();
  // Modify and Delete need a line to work on, and they also follow the Add button: in an inactive
  // entity Add is disabled and the other two stay disabled even when there are lines. The enabling
  // of the form must therefore come before this method.
  for (auto [q, adiciona, modifica, exclui] :
       {std::tuple{&Q_Ocorrencia, sbAdicionaOcorrencia, sbModificaOcorrencia, sbExcluiOcorrencia},
        std::tuple{&qryArmazem, sbAdicionaArmazem, sbModificaArmazem, sbExcluiArmazem},
        std::tuple{&Q_ContaCorrenteEntidade, sbAdicionaConta, sbModificaConta, sbExcluiConta}}) {
    const bool temLinhas = !q->IsEmpty();
    modifica->SetEnabled(temLinhas && adiciona->Enabled());
    exclui->SetEnabled(temLinhas && adiciona->Enabled());
  }
}

void TF_Entidade2_Fornecedor::FormShow(ui::Component*) {
  // The warehouse tab is for a company whose line of business is AGRI. The value is put in upper
  // case by the query, so "Agri" in the table matches as well.
  const db::Value ramo = DataModule_Library->Database1.Session().QueryValue(
      std::string("SELECT ") + kPRG + " UPPER(E.RAMO_ATIVIDADE) RAMO_ATIVIDADE FROM TALVO_FIS.EMPRESA E"
                                      " WHERE E.CODIGO_EMPRESA = :EMPRESA",
      {{"EMPRESA", db::Value(EmpresaAtual())}});
  tsArmazem->SetTabVisible(ramo.AsString() == "AGRI");
  // Goes by the type of the entity and not by the supplier row, so the panel also appears for a
  // supplier that is not saved yet.
  pnlPessoaFisica->SetVisible(Entidade().FieldByName("TIPO_ENTIDADE").AsString() == "F");
  const bool folha = LeConfiguracao("utiliza_folha_pagamento").AsInteger() == 1;
  gbSEFIP->SetVisible(folha && !qryFornecedor.IsEmpty() && F("TIPO_PESSOA").AsString() == "F");
  const bool ativa = Entidade().FieldByName("ATIVA").AsInteger() != 0;
  // Switches the controls of the form as a whole, so the lines with exceptions have to follow it:
  // Save by the editing state, the block button, the branch and the read-only total. Run before
  // it, they would be overwritten.
  HabilitaControles(this, ativa);
  if (ativa) {
    B_Grava->SetEnabled(Editando());
  } else {
    // An inactive entity can be looked at but not changed, and the clerk still needs the way out.
    B_Sair->SetEnabled(true);
  }
  // A block is recorded under the supplier's code, so there has to be a saved row first.
  // GravaFornecedor enables the button after the first save.
  b_bloquear->SetEnabled(ativa && !qryFornecedor.IsEmpty());
  dbeAgencia->SetEnabled(ativa && qryFornecedor.Active() && !Vazio(F("DESCRICAO_BANCO")));
  dbeTotal->SetReadOnly(true);
  // Called after the enabling because it reads the state of the Add buttons.
  AbreFilhos();
  // Skipped for an inactive entity, since it would enable the two sanitary fields of a
  // raw-material supplier again.
  if (ativa) HabilitaOrgaoSanitario();
  PageControl1->SetActivePage(tsInformacoes);
}

void TF_Entidade2_Fornecedor::FormCloseQuery(ui::Component*, bool& canClose) {
  // With nothing being edited the form closes without a question. Otherwise the question gets two
  // actions, one that saves and one that discards, and the answer comes back in canClose.
  if (!Editando()) return;
  registro::PerguntaGravarAoFechar(
      *this, [this] { return GravaFornecedor(); }, [this] { registro::DescartaAlteracoes(qryFornecedor); }, canClose);
}

void TF_Entidade2_Fornecedor::FormClose(ui::Component*, ui::CloseAction&) {
  // The dependent lists are closed first and the supplier row last, so the row they belong to is
  // still there while they close.
  for (db::Query* q : {&qryBloqueio, &Q_Ocorrencia, &qryArmazem, &Q_ContaCorrenteEntidade, &qryFornecimento,
                       &qryGrupoFornecedor, &Q_ParametroConta, &qryContaCategoria, &qryFornecedor})
    q->Close();
}

void TF_Entidade2_Fornecedor::B_GravaClick(ui::Component*) {
  ExecutaOnExit(*this, true);
  // A key typed and not left yet (the tool button takes no focus) is the key saved.
  if (Editando()) memChavePix->UpdateRecord();
  // The exit check is called by hand and aborts on a malformed key, so nothing is written and the
  // form stays open.
  memChavePixExit(memChavePix);
  if (!GravaFornecedor()) return;
  // By now the row is posted and no longer being edited, so the Close below passes FormCloseQuery
  // without a question.
  SetModalResult(ui::mrOk);
  Close();
}

void TF_Entidade2_Fornecedor::B_SairClick(ui::Component*) {
  // Leaving does not discard by itself: with changes pending, the Close below goes to
  // FormCloseQuery, which asks first.
  SetModalResult(ui::mrCancel);
  Close();
}

// --- the supplier row -----------------------------------------------------------------------------

void TF_Entidade2_Fornecedor::qryFornecedorNewRecord(db::DataSet& ds) {
  // Defaults for a supplier not yet in the table: material, active, current account, quotation by
  // web, scores 0 and balances B. They match values of the radio groups, so the groups open with
  // an item selected.
  auto f = [&ds](const char* c) -> db::Field& { return ds.FieldByName(c); };
  f("TIPO_FORNECEDOR").SetAsString("M");
  f("SITUACAO").SetAsString("A");
  f("TIPO_CONTA").SetAsInteger(1);
  for (const char* c : {"BALANCO_ATUAL", "BALANCO_ULTIMO", "BALANCO_PENULTIMO"}) f(c).SetAsString("B");
  for (const char* c : {"PRECO_JUSTO", "QUALIDADE", "PONTUALIDADE", "ATENDIMENTO"}) f(c).SetAsInteger(0);
  f("FORMA_ENVIO_COTACAO").SetAsString("W");
  f("FORMA_CALCULO_DIFAL").SetAsString("U");
}

void TF_Entidade2_Fornecedor::qryFornecedorAfterInsert(db::DataSet& ds) {
  auto f = [&ds](const char* c) -> db::Field& { return ds.FieldByName(c); };
  // Proposes the general account named in the configuration. The code is set together with number
  // and description, because the screen shows the last two and the save looks the code up from the
  // number. When the configuration names no existing account, the three stay empty.
  auto q = DataModule_Library->Database1.Session().Prepare(
      std::string("select ") + kPRG +
      " c.codigo_conta_contabil, c.conta, c.descricao_conta, f.codigo_pais_empresa from talvo_fis.conta_contabil c,"
      " talvo.config_talvo f where c.codigo_conta_contabil = f.conta_contabil_default_fornec ");
  if (q.Step()) {
    f("CODIGO_CONTA_CONTABIL").SetValue(q.Column(0));
    f("CONTA").SetValue(q.Column(1));
    f("DESCRICAO_CONTA").SetValue(q.Column(2));
  }
  // The IVA retention starts switched on when the configured country code is 5860 and off for
  // other codes; the clerk can still change the box.
  f("SUJEITO_RETENCAO_IVA").SetAsInteger(LeConfiguracao("CODIGO_PAIS_EMPRESA").AsInteger() == 5860 ? 1 : 0);
  // These fields are set to 0 and not left null, so the boxes start unchecked and the
  // establishment combo on its entry "0".
  for (const char* c : {"SUJEITO_PRAZO_FIXO_VECTO", "PREVIDENCIA_SOBRE_RECEITA_BRU", "LIMINAR_EXCLUIR_ICMS_BASE_PIS",
                        "NATUREZA_ESTABELECIMENTO"})
    f(c).SetAsInteger(0);
  f("FORMA_LANCAMENTO").SetAsString("B");
  f("FORMA_CALCULO_DIFAL").SetAsString("U");
}

void TF_Entidade2_Fornecedor::qryFornecedorBeforePost(db::DataSet& ds) {
  // The last gate before the row enters the cache. A failed check ends in Para, which shows the
  // tab and the field and aborts the post, so the clerk sees one problem at a time, in the order
  // below. Besides checking, it turns the typed account, history and type codes into the ids that
  // the table stores.
  auto f = [&ds](const char* c) -> db::Field& { return ds.FieldByName(c); };
  db::Connection& s = DataModule_Library->Database1.Session();
  const std::string forma = f("FORMA_RECEPCAO_PROD_MAT").AsString();
  // 1-2: the models the receiving method reads
  if (Vazio(f("ID_LAYOUT_ARQUIVO_EXP_REC")) && forma == "0")
    Para(tbsRecebimento, DBE_RecModeloArquivoFornecedor,
         "Campo Modelo Arquivo é obrigatório preenchimento!\nFoi selecionada a Forma Recepção Produtos/Materiais \"" +
             TextoFormaRecepcao("0") + "\"!");
  if (Vazio(f("ID_LAYOUT_ETIQUETA_TERCEIROS")) && forma == "1")
    Para(tbsRecebimento, DBE_RecModeloEtiquetaFornecedor,
         "Campo Modelo Etiqueta obrigatório preenchimento!\nFoi selecionada a Forma Recepção Produtos/Materiais \"" +
             TextoFormaRecepcao("1") + "\"!");
  // 3: the general account, of the last level and active
  if (Vazio(f("CONTA"))) {
    // Without an account number the stored code is emptied too, otherwise a removed account would
    // stay in the row.
    f("CODIGO_CONTA_CONTABIL").Clear();
  } else {
    // Accounts with children are left out, so just the last level is accepted. One number may
    // belong to several accounts: active ones come first and, among those, the lowest code, so an
    // inactive account is met only when no active one has that number. That is what separates the
    // two messages below.
    auto q = s.Prepare(std::string("SELECT ") + kPRG +
                       " CODIGO_CONTA_CONTABIL, ATIVA FROM TALVO_FIS.CONTA_CONTABIL WHERE CONTA = :CONTA"
                       " AND TALVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CODIGO_CONTA_CONTABIL) = 0"
                       " ORDER BY ATIVA DESC, CODIGO_CONTA_CONTABIL");
    // The number is trimmed because blanks around it would keep it from matching in the table.
    q.Bind("CONTA", Trim(f("CONTA").AsString()));
    if (!q.Step()) Para(tsContabilidade, dbeContaContabil, "Conta Contábil não cadastrada!");
    if (q.Column(1).AsInteger() == 0) Para(tsContabilidade, dbeContaContabil, "Conta Contábil informada está desativada!");
    f("CODIGO_CONTA_CONTABIL").SetValue(q.Column(0));
  }
  // 4: the entry history
  f("ID_HISTORICO").SetValue(Vazio(f("CODIGO_HISTORICO"))
                                 ? db::Value()
                                 : BuscaCampo("talvo_fis.historico", "id_historico", "codigo_historico",
                                              Trim(f("CODIGO_HISTORICO").AsString())));
  // 5: the supplier type
  if (!Trim(DBEdit31->Text()).empty() || !Vazio(f("CODIGO_TIPO_FORNECEDOR"))) {
    // Reached when either the edit's text or the field holds something, so a code typed but not
    // found is reported and not silently dropped. The message comes when the search returns no id.
    const db::Value id = BuscaCampo("TALVO_MAT.TIPO_FORNECEDOR", "ID_TIPO_FORNECEDOR", "CODIGO_TIPO_FORNECEDOR",
                                    Trim(f("CODIGO_TIPO_FORNECEDOR").AsString()));
    if (id.IsNull()) Para(tsInformacoes, DBEdit31, "Tipo Fornecedor Inválido !");
    f("ID_TIPO_FORNECEDOR").SetValue(id);
  } else {
    // An emptied type also removes the stored id, which would otherwise keep the former type.
    f("ID_TIPO_FORNECEDOR").Clear();
  }
  // 6-7: the sanitary body of a raw-material supplier with an inspection number
  const bool temSif = !Vazio(f("SIF"));
  // Example: type P with inspection number 123 and no sanitary body is stopped here, while type M
  // with the same data passes.
  if (Trim(f("TIPO_FORNECEDOR").AsString()) == "P" && temSif && Vazio(f("ORGAO_SANITARIO")))
    Para(tbsRecebimento, cbOrgaoSanitario, "Atenção! Órgão Sanitário deve ser informado! Por favor, verifique!!");
  // The body has a meaning only beside an inspection number, so it is emptied when the number is
  // missing.
  if (!temSif && !Vazio(f("ORGAO_SANITARIO"))) f("ORGAO_SANITARIO").Clear();
  // 8: what the payment form needs
  const std::string pagamento = f("FORMA_LANCAMENTO").AsString();
  // A deposit needs bank, branch and account. The bank is asked for first because the branch edit
  // stays disabled until a bank is found. A bank slip (B) passes without further data.
  if (pagamento == "D") {
    if (Vazio(f("CODIGO_BANCO"))) Para(tsInformacoes, dbeBanco, "Atenção! É obrigatório informar o Banco! Por favor, verifique!!");
    if (Vazio(f("CODIGO_AGENCIA")))
      Para(tsInformacoes, dbeAgencia, "Atenção! É obrigatório informar a Agência! Por favor, verifique!!");
    if (Vazio(f("CONTA_CORRENTE_FORNECEDOR")))
      Para(tsInformacoes, dbeConta, "Atenção! É obrigatório informar a Conta! Por favor, verifique!!");
  } else if (pagamento == "P") {
    // The type comes before the key, since the format tests below depend on it.
    if (Vazio(f("TIPO_CHAVE")))
      Para(tsInformacoes, rdgTipoChavePix, "Atenção! É obrigatório informar o Tipo Chave Pix! Por favor, verifique!!");
    if (Vazio(f("CHAVE_PIX")))
      Para(tsInformacoes, memChavePix, "Atenção! É obrigatório informar a Chave Pix! Por favor, verifique!!");
    const std::string tipo = f("TIPO_CHAVE").AsString();
    const std::string chave = Trim(f("CHAVE_PIX").AsString());
    // The formats are tested here as well as in memChavePixExit, because a key can reach the save
    // without the memo having been left. A random key ("04") has no format test.
    const int n = Tamanho(chave);
    if (tipo == "02" && chave.find('@') == std::string::npos)
      Para(tsInformacoes, memChavePix, "Padrão tipo chave E-mail está incorreto! Por favor, verifique!");
    // 11 characters are a CPF and 14 a CNPJ, both without punctuation, as the memo accepts digits
    // alone for this type.
    if (tipo == "03" && n != 11 && n != 14)
      Para(tsInformacoes, memChavePix, "Padrão tipo chave CPF/CNPJ está incorreto! Por favor, verifique!");
    // A full telephone key is "+55" and 11 digits, 14 characters: +5511987654321 passes, and the
    // same key with one digit less has 13 and is stopped.
    if (tipo == "01" && n < 14)
      Para(tsInformacoes, memChavePix, "Padrão tipo chave Telefone está incorreto! Por favor, verifique!");
  }
}

bool TF_Entidade2_Fornecedor::GravaFornecedor() {
  db::Query& e = Entidade();
  // A caller may save without having changed anything: the row is then put into edit, or inserted
  // when the entity has none, so that the entity's current data are written.
  if (!Editando()) Edita();
  // The supplier takes over the entity's code, and only at the insert; an existing supplier keeps
  // the code its lists are linked by.
  if (qryFornecedor.State() == db::DataSetState::Insert) F("CODIGO_FORNECEDOR").SetValue(e.FieldByName("CODIGO_ENTIDADE").Value());
  registro::TEntidade entidade;
  // Name, address, documents and contacts belong to the entity and are copied into the supplier
  // row at each save, so the values in the row before are overwritten. The clerk does not edit
  // them on this form.
  F_Entidade2_Detalhe->PegaDadosEntidade(entidade);
  // Empty text is stored as null, so a field the entity leaves blank is missing in the supplier
  // row and not an empty string.
  auto texto = [](const std::string& v) { return v.empty() ? db::Value() : db::Value(v); };
  F("ID_ENTIDADE").SetValue(db::Value(static_cast<int64_t>(entidade.ID)));
  F("TIPO_PESSOA").SetValue(texto(entidade.TipoPessoa));
  F("CGC").SetValue(texto(entidade.CGC));
  F("INSCRICAO_ESTADUAL").SetValue(texto(entidade.IE));
  F("RAZAO_SOCIAL").SetValue(texto(entidade.Nome));
  F("NOME_FANTASIA").SetValue(texto(entidade.Fantasia));
  F("CEP").SetValue(texto(entidade.CEP));
  F("ENDERECO").SetValue(texto(entidade.Endereco));
  F("NUMERO").SetValue(texto(entidade.Numero));
  F("BAIRRO").SetValue(texto(entidade.Bairro));
  F("CIDADE").SetValue(texto(entidade.Cidade));
  F("UF").SetValue(texto(entidade.UF));
  F("CAIXA_POSTAL").SetValue(texto(entidade.CaixaPostal));
  F("E_MAIL").SetValue(texto(entidade.EMail));
  F("FONE").SetValue(texto(entidade.Fone));
  F("FAX").SetValue(texto(entidade.FAX));

  // The supplier row and its role row go together or not at all, inside the entity's transaction.
  db::Database& base = DataModule_Library->Database1;
  // Remembers who opened the transaction. When the entity detail already has one, this method
  // neither commits nor rolls back and leaves both to the detail; otherwise it opens its own and
  // has to end it on both paths.
  const bool propria = !base.InTransaction();
  if (propria) base.StartTransaction();
  try {
    // The scope covers the two writes and is released only once both have succeeded, so a failure
    // of the role row leaves it unreleased along with the supplier write.
    db::Connection::StatementScope tudo(base.Session());
    // Post runs the checks of qryFornecedorBeforePost and puts the row into the cache; a failed
    // check throws from here, before a statement has been sent.
    qryFornecedor.Post();
    try {
      qryFornecedor.ApplyUpdates();
    } catch (const db::DbError& erro) {
      // The database error is shown here and replaced by an abort, which tells the callers to stop
      // without showing a second message. The outer handler still does the rollback.
      ui::MessageDlg(std::string("Erro durante a gravação dos dados.\n") + erro.what(), ui::mtError, ui::mbOK);
      throw ui::EAbort();
    }
    // Links the entity to the role whose code is kept in the FORNECEDOR parameter of the setup. It
    // comes after the supplier row, so an entity does not get the role when that write failed.
    registro::VinculaPapelEntidade(base.Session(), e.FieldByName("ID_ENTIDADE").Value(),
                                   F_Entidade2_Detalhe->Q_Parametro_Setup.FieldByName("FORNECEDOR").Value());
    tudo.Release();
    if (propria) base.Commit();
  } catch (...) {
    // Only an own transaction is undone here; one opened by the entity detail is left for its
    // owner to decide on.
    if (propria && base.InTransaction()) base.Rollback();
    // After a successful Post the row has left the editing state although nothing was stored. It
    // is put back into edit, so Save stays enabled, the clerk can correct the data and
    // FormCloseQuery still asks before closing. When the Post itself failed, the row is still
    // being edited and is left alone.
    if (!Editando()) qryFornecedor.Edit();
    throw;
  }
  // The cached change is dropped only after the writes succeeded; dropped earlier, a failure would
  // lose what has to be sent again.
  qryFornecedor.CommitUpdates();
  b_bloquear->SetEnabled(Entidade().FieldByName("ATIVA").AsInteger() != 0);
  return true;
}

bool TF_Entidade2_Fornecedor::SalvaFornecedorPrimeiro() {
  // The dependent rows copy the supplier's code, so there must be a stored supplier before one is
  // added. An entity without a row gets one with the default values, which are then saved and have
  // to pass the same checks. An existing row without changes is not written again.
  if (qryFornecedor.IsEmpty() && !Editando()) qryFornecedor.Insert();
  if (!Editando()) return true;
  try {
    if (!GravaFornecedor()) return false;
  } catch (const ui::EAbort&) {
    // The clerk has already seen the message of the failed check, so the abort becomes a plain
    // "no" and the calling button does nothing more. Other exceptions go on.
    return false;
  }
  // The lists were opened for code 0 or before the save, so they are opened again with the code
  // the supplier has now.
  AbreFilhos();
  return true;
}

// --- PIX key ------------------------------------------------------------------------------------------

void TF_Entidade2_Fornecedor::rdgTipoChavePixClick(ui::Component*) {
  const int i = rdgTipoChavePix->ItemIndex();
  // Lengths by item index: 14 for a telephone with "+55", 77 for an e-mail, 14 for a CNPJ and 40
  // for a random key. The index is tested first, because without a selected item it lies outside
  // the table.
  const int tamanhos[] = {14, 77, 14, 40};
  memChavePix->SetMaxLength(i >= 0 && i < 4 ? tamanhos[i] : 0);
  // A key of one type does not fit another, so changing the type empties it. Memo and field are
  // cleared separately, and the field only while the row accepts changes.
  memChavePix->Clear();
  if (Editando()) F("CHAVE_PIX").Clear();
}

void TF_Entidade2_Fornecedor::memChavePixKeyPress(ui::Component*, char16_t& key) {
  const int i = rdgTipoChavePix->ItemIndex();
  // Telephone and CPF/CNPJ take digits alone; e-mail and random keys are typed freely.
  if (i != 0 && i != 2) return;
  const bool digito = key >= u'0' && key <= u'9';
  // Setting the key to 0 swallows the character. Backspace is let through so that the clerk can
  // still correct the text.
  if (!digito && key != u'\b') {
    key = 0;
    return;
  }
  if (i == 0) {
    const std::string atual = memChavePix->Text();
    // The country prefix is added when the second digit arrives. With "1" in the memo and another
    // "1" pressed, the text becomes "+551" and the cursor moves to the end, so the new digit lands
    // behind it: "+5511". The size test keeps the prefix from being added again later.
    if (atual.size() == 1 && atual[0] >= '0' && atual[0] <= '9') {
      memChavePix->SetText("+55" + atual);
      memChavePix->moveCursor(QTextCursor::End);
    }
  }
}

void TF_Entidade2_Fornecedor::memChavePixExit(ui::Component*) {
  const int i = rdgTipoChavePix->ItemIndex();
  const std::string chave = Trim(memChavePix->Text());
  // An empty key is no error here, so the clerk can leave the memo; the save asks for the key when
  // the payment form is PIX.
  if (chave.empty()) return;
  // E-mail and CPF/CNPJ are tested on leaving, and the abort stops whatever was to follow, such as
  // the save called from B_GravaClick. The telephone's length is tested at the save.
  if (i == 1 && chave.find('@') == std::string::npos) {
    ui::MessageDlg("Padrão tipo chave E-mail está incorreto! Por favor, verifique!", ui::mtError, ui::mbOK);
    ui::Abort();
  }
  if (i == 2 && Tamanho(chave) != 11 && Tamanho(chave) != 14) {
    ui::MessageDlg("Padrão tipo chave CPF/CNPJ está incorreto! Por favor, verifique!", ui::mtError, ui::mbOK);
    ui::Abort();
  }
}

// --- code lookups --------------------------------------------------------------------------------------

db::Value registro::PesquisaPalavra(ui::Component& dono, const std::string& sql, int coluna, bool busca,
                                    const std::string& titulo) {
  // One search window serves the whole application. It is created at the first search and owned by
  // the application, so it outlives the form that asked for it; the settings below have to be
  // given anew at each use.
  if (!F_PesquisaGlobal) F_PesquisaGlobal = ui::Form::Create<TF_PesquisaGlobal>(dono.GetApplication());
  F_PesquisaGlobal->Query.Close();
  // The SQL carries a :wordsearch parameter for the typed word, and coluna says which column of
  // the result is returned.
  F_PesquisaGlobal->Query.SQL().SetText(sql);
  F_PesquisaGlobal->ResultField = coluna;
  F_PesquisaGlobal->WordSearch = busca;
  // The window is shared, so a caption given for this search is taken back afterwards. An empty
  // title keeps the window's own.
  const std::string anterior = F_PesquisaGlobal->Caption();
  if (!titulo.empty()) F_PesquisaGlobal->SetCaption(titulo);
  const db::Value v = F_PesquisaGlobal->Open();
  F_PesquisaGlobal->SetCaption(anterior);
  return v;
}

namespace {
// Shortens the calls of this form: searching by word and the window's own caption are the
// defaults. The column counts from 1: with "Nome" and "Código" selected in that order, 2 returns
// the code.
db::Value Pesquisa(ui::Component& dono, const std::string& sql, int coluna, bool busca = true, const std::string& titulo = "") {
  return registro::PesquisaPalavra(dono, sql, coluna, busca, titulo);
}
}  // namespace

void TF_Entidade2_Fornecedor::sbPesquisaBancoClick(ui::Component*) {
  // The focus goes to the code edit before the window opens, so the field left behind runs its
  // exit handler first and the clerk returns to the code.
  Foca(dbeBanco);
  const db::Value v = Pesquisa(*this, std::string("SELECT ") + kPRG +
                                   " NOME \"Nome\", CODIGO_BANCO \"Código\" FROM TALVO_FIN.BANCO WHERE (NOME LIKE :wordsearch)",
                               2);
  // A search closed without a choice returns null. The test stands before Edita, so looking at the
  // list does not put the row into edit.
  if (v.IsNull()) return;
  Edita();
  F("CODIGO_BANCO").SetValue(v);
  // Setting the field from code does not fire the edit's exit event, so the handler is called here
  // to fill the description. The other searches of this form end in the same way.
  dbeBancoExit(dbeBanco);
}

void TF_Entidade2_Fornecedor::dbeBancoExit(ui::Component*) {
  if (!Editando() || Vazio(F("CODIGO_BANCO"))) return;
  // A code that is not found gives a null description, with no message. That switches the branch
  // edit off through OnDataChange, and a deposit can then not be completed.
  F("DESCRICAO_BANCO").SetValue(BuscaCampo("TALVO_FIN.BANCO", "NOME", "CODIGO_BANCO", F("CODIGO_BANCO").AsString()));
}

void TF_Entidade2_Fornecedor::b_layoutClick(ui::Component*) {
  Foca(DBEdit26);
  const db::Value v = Pesquisa(*this, std::string("SELECT ") + kPRG +
                                   " DESCRICAO \"Descrição\", ID_LAYOUT_ORDEM_COMPRA \"Código\" FROM TALVO_MAT.LAYOUT_ORDEM_COMPRA"
                                   " WHERE (DESCRICAO LIKE :wordsearch)",
                               2);
  if (v.IsNull()) return;
  Edita();
  F("ID_LAYOUT_ORDEM_COMPRA").SetValue(v);
  DBEdit26Exit(DBEdit26);
}

void TF_Entidade2_Fornecedor::DBEdit26Exit(ui::Component*) {
  // The description is read again from the table and not taken from the search window, so a typed
  // code and a chosen one end with the same text.
  if (!Editando() || Vazio(F("ID_LAYOUT_ORDEM_COMPRA"))) return;
  F("LAYOUT_ORDEM_COMPRA").SetValue(BuscaCampo("TALVO_MAT.LAYOUT_ORDEM_COMPRA", "descricao", "ID_LAYOUT_ORDEM_COMPRA",
                                               F("ID_LAYOUT_ORDEM_COMPRA").AsString()));
}

void TF_Entidade2_Fornecedor::b_TipoClick(ui::Component*) {
  Foca(DBEdit31);
  // The search returns the code the clerk sees; ID_TIPO_FORNECEDOR is found from it at the save.
  const db::Value v = Pesquisa(*this, std::string("SELECT ") + kPRG +
                                   " DESCRICAO \"Descrição\", CODIGO_TIPO_FORNECEDOR \"Código\" FROM TALVO_MAT.TIPO_FORNECEDOR"
                                   " WHERE (DESCRICAO LIKE :wordsearch)",
                               2);
  if (v.IsNull()) return;
  Edita();
  F("CODIGO_TIPO_FORNECEDOR").SetValue(v);
  DBEdit31Exit(DBEdit31);
}

void TF_Entidade2_Fornecedor::DBEdit31Exit(ui::Component*) {
  if (!Editando() || Vazio(F("CODIGO_TIPO_FORNECEDOR"))) return;
  // Only the description is filled here. An unknown type leaves it empty, and the save is where it
  // is refused.
  F("DESCRICAO").SetValue(BuscaCampo("TALVO_MAT.TIPO_FORNECEDOR", "descricao", "CODIGO_TIPO_FORNECEDOR",
                                     Trim(F("CODIGO_TIPO_FORNECEDOR").AsString())));
}

// --- receiving ------------------------------------------------------------------------------------------

void TF_Entidade2_Fornecedor::Btn_RecModeloArquivoClick(ui::Component*) {
  Foca(DBE_RecModeloArquivoFornecedor);
  // The list offers active reception layouts alone. The id is the first column here, so 1 is
  // returned.
  const db::Value v =
      Pesquisa(*this, std::string("SELECT ") + kPRG +
                   " id_layout_arquivo_exp_rec \"Código\", descricao \"Descrição\" FROM TALVO_VEN.layout_arquivo_exp_rec"
                   " WHERE recepcao = 1 AND ativo = 1 AND (descricao LIKE :wordsearch)",
               1, true, "Pesquisa Modelo Arquivo");
  if (v.IsNull()) return;
  Edita();
  F("ID_LAYOUT_ARQUIVO_EXP_REC").SetValue(v);
  DBE_RecModeloArquivoFornecedorExit(DBE_RecModeloArquivoFornecedor);
}

void TF_Entidade2_Fornecedor::DBE_RecModeloArquivoFornecedorExit(ui::Component*) {
  if (!Editando()) return;
  // An emptied code takes its description with it, so the screen does not show the name of a model
  // that is no longer chosen.
  if (Vazio(F("ID_LAYOUT_ARQUIVO_EXP_REC"))) {
    F("DESCRICAO_MODELO_ARQUIVO").Clear();
    return;
  }
  // A typed id does not pass through the search and its filter, so existence, active flag and
  // reception type are tested again. NVL makes a missing flag count as 0, that is, as not
  // accepted.
  auto q = DataModule_Library->Database1.Session().Prepare(
      "SELECT DESCRICAO, NVL(ATIVO, 0), NVL(RECEPCAO, 0) FROM TALVO_VEN.LAYOUT_ARQUIVO_EXP_REC"
      " WHERE ID_LAYOUT_ARQUIVO_EXP_REC = :ID");
  q.Bind("ID", F("ID_LAYOUT_ARQUIVO_EXP_REC").Value());
  const bool achou = q.Step();
  F("DESCRICAO_MODELO_ARQUIVO").SetValue(achou ? q.Column(0) : db::Value());
  // A refused model is removed before the abort, so that a later save cannot store it.
  auto limpa = [this] {
    F("ID_LAYOUT_ARQUIVO_EXP_REC").Clear();
    F("DESCRICAO_MODELO_ARQUIVO").Clear();
  };
  // The tests go from the general to the special, each with its own message. A layout without a
  // description is treated as one that does not exist.
  if (!achou || Vazio(F("DESCRICAO_MODELO_ARQUIVO"))) {
    Foca(DBE_RecModeloArquivoFornecedor);
    ui::MessageDlg("O Modelo Arquivo escolhido não existe ou ainda não foi cadastrado!", ui::mtError, ui::mbOK);
    limpa();
    ui::Abort();
  }
  if (q.Column(1).AsInteger() == 0) {
    ui::MessageDlg("O Modelo Arquivo escolhido não está Ativo! Por favor, verifique o Cadastro de Layout Arquivo "
                   "Expedição/Recepção!",
                   ui::mtError, ui::mbOK);
    limpa();
    ui::Abort();
  }
  if (q.Column(2).AsInteger() == 0) {
    ui::MessageDlg("O Modelo Arquivo escolhido não é do Tipo \"Recepção\"! Por favor, verifique o Cadastro de Layout "
                   "Arquivo Expedição/Recepção!",
                   ui::mtError, ui::mbOK);
    limpa();
    ui::Abort();
  }
}

void TF_Entidade2_Fornecedor::Btn_RecModeloEtiquetaClick(ui::Component*) {
  // The same course as the file model: focus, search, edit, value and then the exit handler, which
  // makes the checks.
  Foca(DBE_RecModeloEtiquetaFornecedor);
  const db::Value v = Pesquisa(*this, std::string("SELECT ") + kPRG +
                                   " id_layout_etiqueta_terceiros \"Código\", descricao \"Descrição\", leituras \"Leituras\""
                                   " FROM TALVO_VEN.layout_etiqueta_terceiros WHERE ativo = 1 AND (descricao LIKE :wordsearch)",
                               1, true, "Pesquisa Modelo Etiqueta");
  if (v.IsNull()) return;
  Edita();
  F("ID_LAYOUT_ETIQUETA_TERCEIROS").SetValue(v);
  DBE_RecModeloEtiquetaFornecedorExit(DBE_RecModeloEtiquetaFornecedor);
}

void TF_Entidade2_Fornecedor::DBE_RecModeloEtiquetaFornecedorExit(ui::Component*) {
  if (!Editando()) return;
  if (Vazio(F("ID_LAYOUT_ETIQUETA_TERCEIROS"))) {
    F("DESCRICAO_MODELO_ETIQUETA").Clear();
    return;
  }
  // The label model has to exist and be active; unlike the file model it has no reception flag to
  // test.
  auto q = DataModule_Library->Database1.Session().Prepare(
      "SELECT DESCRICAO, NVL(ATIVO, 0) FROM TALVO_VEN.LAYOUT_ETIQUETA_TERCEIROS WHERE ID_LAYOUT_ETIQUETA_TERCEIROS = :ID");
  q.Bind("ID", F("ID_LAYOUT_ETIQUETA_TERCEIROS").Value());
  const bool achou = q.Step();
  F("DESCRICAO_MODELO_ETIQUETA").SetValue(achou ? q.Column(0) : db::Value());
  if (!achou || Vazio(F("DESCRICAO_MODELO_ETIQUETA"))) {
    Foca(DBE_RecModeloEtiquetaFornecedor);
    ui::MessageDlg("Modelo Etiqueta escolhido não existe ou ainda não foi cadastrado no Layout Etiqueta Terceiros!",
                   ui::mtError, ui::mbOK);
    // The description is already null or blank on this path, so only the code needs clearing; the
    // inactive case below clears both.
    F("ID_LAYOUT_ETIQUETA_TERCEIROS").Clear();
    ui::Abort();
  }
  if (q.Column(1).AsInteger() == 0) {
    ui::MessageDlg("Modelo Etiqueta escolhido não está Ativo!  Por favor, verifique o Cadastro de Layout Etiqueta Terceiros!",
                   ui::mtError, ui::mbOK);
    F("ID_LAYOUT_ETIQUETA_TERCEIROS").Clear();
    F("DESCRICAO_MODELO_ETIQUETA").Clear();
    ui::Abort();
  }
}

void TF_Entidade2_Fornecedor::DBLkpCb_FormaRecepProdMatClick(ui::Component*) {
  if (!Editando()) return;
  // The chosen key is written to the field first, because LimpaModelosRecepcao reads the method
  // from the field and not from the combo.
  F("FORMA_RECEPCAO_PROD_MAT").SetAsString(DBLkpCb_FormaRecepProdMat->KeyValue());
  LimpaModelosRecepcao();
}

void TF_Entidade2_Fornecedor::LimpaModelosRecepcao() {
  // Runs after a change of the receiving method and at each change of tab. Outside an edit it does
  // nothing, so paging through an unchanged supplier does not alter the row.
  if (!Editando()) return;
  const std::string forma = F("FORMA_RECEPCAO_PROD_MAT").AsString();
  // Method "0" keeps the file model, "1" and "4" the label model; the others keep neither.
  const bool arquivo = forma == "0";
  const bool etiqueta = forma == "1" || forma == "4";
  if (!arquivo) {
    F("ID_LAYOUT_ARQUIVO_EXP_REC").Clear();
    F("DESCRICAO_MODELO_ARQUIVO").Clear();
  }
  if (!etiqueta) {
    F("ID_LAYOUT_ETIQUETA_TERCEIROS").Clear();
    F("DESCRICAO_MODELO_ETIQUETA").Clear();
  }
}

void TF_Entidade2_Fornecedor::HabilitaOrgaoSanitario() {
  // Index 1 is "Matéria-Prima". For material suppliers both fields are disabled and painted in the
  // button colour; their values are left as they are, and the save decides about them.
  const bool materiaPrima = rgTipoFornecedor->ItemIndex() == 1;
  for (ui::Control* c : std::initializer_list<ui::Control*>{DBEditCodigoInspecao, cbOrgaoSanitario}) {
    c->SetEnabled(materiaPrima);
    c->SetColor(materiaPrima ? QColor(Qt::white) : QApplication::palette().color(QPalette::Button));
  }
}

void TF_Entidade2_Fornecedor::PageControl1Change(ui::Component*) {
  // The accounts are read again when their tab comes to the front, so changes made since the last
  // opening are seen.
  if (PageControl1->ActivePage() == TabSheet1) AbreContas();
  if (PageControl1->ActivePage() == tsFornecimento) Foca(edtPesquisaGrupo);
  if (PageControl1->ActivePage() == tsContabilidade) MostraContaAnaliticaAutomatica();
  // A model that does not fit the chosen method is removed when the clerk changes the tab, before
  // the save tests the combination.
  LimpaModelosRecepcao();
}

// --- general account and history -------------------------------------------------------------------

void TF_Entidade2_Fornecedor::sbPesquisaContaContabilClick(ui::Component*) {
  // Runs before the search because the list below is drawn from CONTA_CONTABIL_FORNECEDOR, the
  // accounts released for suppliers.
  VerificaContasFornecedor(0);
  Foca(dbeContaContabil);
  // The active last-level accounts released for suppliers, of any company.
  const db::Value v = Pesquisa(*this,
      std::string("SELECT DISTINCT ") + kPRG +
          " C.CONTA \"Conta\", C.DESCRICAO_CONTA \"Descrição\", C.CLASSIFICACAO \"Classificação\""
          " FROM TALVO_FIS.CONTA_CONTABIL C JOIN TALVO_FIS.CONTA_CONTABIL_FORNECEDOR CF"
          " ON CF.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL WHERE C.ATIVA = 1"
          " AND TALVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0"
          " AND (C.DESCRICAO_CONTA LIKE :wordsearch) ORDER BY C.CLASSIFICACAO",
      1);
  if (v.IsNull()) return;
  Edita();
  // The search returns the account number, its first column. DISTINCT in the query is needed
  // because an account released more than once would otherwise repeat in the list.
  F("CONTA").SetValue(v);
  dbeContaContabilExit(dbeContaContabil);
}

void TF_Entidade2_Fornecedor::dbeContaContabilExit(ui::Component*) {
  if (!Editando()) return;
  if (Vazio(F("CONTA"))) {
    F("DESCRICAO_CONTA").Clear();
    return;
  }
  // The extra condition repeats the filter of the search for a typed number: last level, active
  // and released for suppliers. The check at the save tests the level and the active flag but not
  // the release, so this is the point where an account that is not released is noticed.
  const db::Value d = BuscaCampo("TALVO_FIS.Conta_Contabil", "DESCRICAO_CONTA", "CONTA", Trim(F("CONTA").AsString()),
                                 "talvo_fis.pkg_conta_contabil.possui_filhos(codigo_conta_contabil) = 0 and ativa = 1"
                                 " and codigo_conta_contabil in (select codigo_conta_contabil from"
                                 " talvo_fis.conta_contabil_fornecedor)");
  // Written before the test, so the description of the former account is gone from the screen when
  // the warning appears.
  F("DESCRICAO_CONTA").SetValue(d);
  if (d.IsNull()) {
    ui::MessageDlg("Conta não parametrizada, ou não existe no Velmorra", ui::mtWarning, ui::mbOK);
    Foca(dbeContaContabil);
    ui::Abort();
  }
}

void TF_Entidade2_Fornecedor::sbPesquisaHistoricoClick(ui::Component*) {
  // Follows the other searches; the code is the second column, hence the 2.
  Foca(dbeHistorico);
  const db::Value v = Pesquisa(*this, std::string("SELECT ") + kPRG +
                                   " DESCRICAO \"Descrição\", CODIGO_HISTORICO \"Código\" FROM TALVO_FIS.HISTORICO"
                                   " WHERE (DESCRICAO LIKE :wordsearch)",
                               2);
  if (v.IsNull()) return;
  Edita();
  F("CODIGO_HISTORICO").SetValue(v);
  dbeHistoricoExit(dbeHistorico);
}

void TF_Entidade2_Fornecedor::dbeHistoricoExit(ui::Component*) {
  if (!Editando()) return;
  // Cleared first, so that an emptied code leaves no description behind.
  F("DESCRICAO_HISTORICO").Clear();
  if (!Vazio(F("CODIGO_HISTORICO")))
    F("DESCRICAO_HISTORICO")
        .SetValue(BuscaCampo("TALVO_FIS.HISTORICO", "DESCRICAO", "CODIGO_HISTORICO", Trim(F("CODIGO_HISTORICO").AsString())));
}

// --- purchase block ----------------------------------------------------------------------------------------

void TF_Entidade2_Fornecedor::LeUltimoBloqueio() {
  // Reads the type of the last history line, the one with the highest sequence number, and that
  // line alone says whether purchases are blocked. A supplier without history, or no supplier at
  // all, leaves the text empty and counts as not blocked.
  ultimoBloqueio_.clear();
  if (qryFornecedor.Active() && !qryFornecedor.IsEmpty()) {
    auto q = DataModule_Library->Database1.Session().Prepare(
        std::string("SELECT ") + kPRG +
        " TIPO FROM TALVO_MAT.HISTORICO_BLOQUEIO_FORNECEDOR WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"
        " ORDER BY SEQUENCIAL_HISTORICO_BLOQUEIO DESC");
    q.Bind("CODIGO_FORNECEDOR", F("CODIGO_FORNECEDOR").Value());
    if (q.Step()) ultimoBloqueio_ = q.Column(0).AsString();
  }
  // The caption names the next action and not the current state: after a B the button offers to
  // unblock.
  b_bloquear->SetCaption(ultimoBloqueio_ == "B" ? "Des&bloquear Compra" : "&Bloquear Compra");
}

void TF_Entidade2_Fornecedor::b_bloquearClick(ui::Component*) {
  if (qryFornecedor.IsEmpty()) return;
  std::string motivo;
  // A cancelled question leaves before the insert, so nothing is recorded.
  if (!ui::InputQuery("Motivo", "Motivo: ", motivo)) return;
  // The button turns the state around: the last type B is followed by D, while D or no history is
  // followed by B. The history is only added to, and earlier lines stay as they are.
  const std::string tipo = ultimoBloqueio_ == "B" ? "D" : "B";
  DataModule_Library->Database1.Session().ExecuteWith(
      std::string("INSERT ") + kPRG +
          " INTO TALVO_MAT.HISTORICO_BLOQUEIO_FORNECEDOR (SEQUENCIAL_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO,"
          " CODIGO_FORNECEDOR, USUARIO) VALUES (TALVO_MAT.SQ_HISTORICO_BLOQUEIO_FORNEC.NEXTVAL, SYSDATE, :MOTIVO, :TIPO,"
          " :CODIGO_FORNECEDOR, USER)",
      {{"MOTIVO", motivo}, {"TIPO", tipo}, {"CODIGO_FORNECEDOR", F("CODIGO_FORNECEDOR").Value()}});
  // State and caption are set from the type just written, without another query; the next click
  // then records the opposite. The history grid is read again to show the new line.
  ultimoBloqueio_ = tipo;
  b_bloquear->SetCaption(tipo == "B" ? "Des&bloquear Compra" : "&Bloquear Compra");
  qryBloqueio.Close();
  qryBloqueio.Open();
}

// --- occurrences ------------------------------------------------------------------------------------------

void TF_Entidade2_Fornecedor::sbAdicionaOcorrenciaClick(ui::Component*) {
  // The supplier is saved first, because the new occurrence copies its code in AfterInsert; when
  // the save fails, the dialog does not open.
  if (!SalvaFornecedorPrimeiro()) return;
  auto* d = ui::Form::Create<TF_Entidade2_Fornecedor_Ocorrencia>(this);
  // The guard frees the dialog at the end of the method, after the lists have been opened again.
  Libera libera{d};
  d->NovoRegistro(Q_Ocorrencia);
  AbreFilhos();
}

void TF_Entidade2_Fornecedor::sbModificaOcorrenciaClick(ui::Component*) {
  // The emptiness is tested first, so a click on an empty list does not save the supplier.
  if (Q_Ocorrencia.IsEmpty() || !SalvaFornecedorPrimeiro()) return;
  auto* d = ui::Form::Create<TF_Entidade2_Fornecedor_Ocorrencia>(this);
  Libera libera{d};
  d->AlteraRegistro(Q_Ocorrencia);
}

void TF_Entidade2_Fornecedor::sbExcluiOcorrenciaClick(ui::Component*) {
  if (Q_Ocorrencia.IsEmpty() || !SalvaFornecedorPrimeiro()) return;
  auto* d = ui::Form::Create<TF_Entidade2_Fornecedor_Ocorrencia>(this);
  Libera libera{d};
  d->ExcluiRegistro(Q_Ocorrencia);
  // The lists are opened again after the deletion, which also updates the Modify and Delete
  // buttons when the last line is gone.
  AbreFilhos();
}

// --- warehouses and bank accounts -------------------------------------------------------------------

void TF_Entidade2_Fornecedor::CriaArmazemContas() {
  auto coluna = [this](ui::GridView* g, const char* campo, const char* titulo, int largura) {
    auto* c = new ui::GridColumn(this, g->Name() + campo, g, campo);
    c->SetCaption(titulo);
    c->SetWidth(largura);
  };
  // Builds the same arrangement for both tabs: buttons at the right, read-only grid and popup
  // menu. The grid and button members are passed by reference and filled here. Changes are made in
  // the dialogs, so the grid itself accepts none.
  auto lista = [&](ui::TabSheet* aba, const char* sufixo, ui::GridTableView*& grade, const char* nomeGrade,
                   ui::SpeedButton*& adiciona, ui::SpeedButton*& modifica, ui::SpeedButton*& exclui) {
    auto* barra = new ui::Panel(this, std::string("pnlBotoes") + sufixo, aba);
    barra->SetAlign(ui::Align::Right);
    barra->SetWidth(100);
    auto botao = [&](const std::string& nome, const char* texto, int y) {
      auto* b = new ui::SpeedButton(this, nome, barra);
      b->SetCaption(texto);
      b->SetBounds(6, y, 88, 24);
      return b;
    };
    adiciona = botao(std::string("sbAdiciona") + sufixo, "&Adiciona", 8);
    modifica = botao(std::string("sbModifica") + sufixo, "&Modifica", 36);
    exclui = botao(std::string("sbExclui") + sufixo, "&Exclui", 64);
    grade = new ui::GridTableView(this, nomeGrade, aba);
    grade->SetAlign(ui::Align::Client);
    grade->SetReadOnly(true);
    auto* menu = new ui::PopupMenu(this, std::string("pm") + sufixo);
    grade->SetPopupMenu(menu);
    for (auto [nome, legenda, atalho, b] : {std::tuple{"Adiciona", "Adiciona", "Ins", adiciona},
                                            std::tuple{"Modifica", "Modifica", "Enter", modifica},
                                            std::tuple{"Exclui", "Exclui", "Ctrl+Del", exclui}}) {
      // The suffix keeps the component names apart between the two lists: "Adiciona", "Armazem"
      // and "1" give AdicionaArmazem1, and the accounts give AdicionaConta1.
      auto* item = AddMenuItem(*this, menu, std::string(nome) + sufixo + "1", legenda, atalho);
      // A plain copy for the lambda, for the same reason as in CriaHistoricos.
      ui::SpeedButton* botaoItem = b;
      item->OnClick = [botaoItem](ui::Component*) {
        if (botaoItem->Enabled()) botaoItem->Click();
      };
    }
  };
  // This call has to come before the columns and the data source, since it creates the grid and
  // sets the pointer they use.
  lista(tsArmazem, "Armazem", DBGrid2, "DBGrid2", sbAdicionaArmazem, sbModificaArmazem, sbExcluiArmazem);
  for (auto [campo, titulo, largura] :
       {std::tuple{"NOME", "Nome", 160}, std::tuple{"ENDERECO", "Endereço", 160}, std::tuple{"BAIRRO", "Bairro", 100},
        std::tuple{"CIDADE", "Cidade", 110}, std::tuple{"ESTADO", "UF", 30}, std::tuple{"CEP", "CEP", 70},
        std::tuple{"UNIDADE_MEDIDA", "Unidade Medida", 60}, std::tuple{"CAPACIDADE_ARMAZENAMENTO", "Capacidade", 90},
        std::tuple{"OBSERVACAO", "Observação", 160}})
    coluna(DBGrid2, campo, titulo, largura);
  DBGrid2->SetDataSource(&dsArmazem);
  lista(TabSheet1, "Conta", DBGrid4, "DBGrid4", sbAdicionaConta, sbModificaConta, sbExcluiConta);
  for (auto [campo, titulo, largura] :
       {std::tuple{"CODIGO_BANCO", "Banco", 50}, std::tuple{"NOME_BANCO", "Descrição", 150},
        std::tuple{"AGENCIA", "Agência", 60}, std::tuple{"DIGITO_AGENCIA", "DV", 30}, std::tuple{"CONTA", "Conta", 80},
        std::tuple{"DIGITO_CONTA", "DV", 30}, std::tuple{"DESCRICAO_TIPO_CONTA", "Tipo", 70},
        std::tuple{"DESCRICAO_ATIVA", "Ativa", 40}, std::tuple{"NOME", "Favorecido", 180}})
    coluna(DBGrid4, campo, titulo, largura);
  DBGrid4->SetDataSource(&DS_ContaCorrenteEntidade);
  // An inactive account is drawn apart: italics, the menu-bar text on the dark shadow.
  DBGrid4->OnCustomDrawCell = [](ui::GridView*, ui::CellDrawInfo& c) {
    // Cells without a record and active accounts are drawn as usual; a value other than 1 counts
    // as inactive.
    if (!c.Record.IsValid() || c.Record.Value("ATIVA").AsInteger() == 1) return;
    c.Italic = true;
    // A selected line keeps the selection's colours and shows the italics alone, so the cursor
    // stays visible on an inactive account.
    if (c.Selected) return;
    c.FontColor = QApplication::palette().color(QPalette::Window);
    c.Background = QApplication::palette().color(QPalette::Dark);
  };
  // The three buttons share one handler, which tells them apart by the sender. The accounts below
  // follow the same scheme with ContaClick.
  for (ui::SpeedButton* b : {sbAdicionaArmazem, sbModificaArmazem, sbExcluiArmazem})
    b->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor::ArmazemClick);
  for (ui::SpeedButton* b : {sbAdicionaConta, sbModificaConta, sbExcluiConta})
    b->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor::ContaClick);
  DBGrid2->OnDblClick = [this](ui::Component*) {
    if (sbModificaArmazem->Enabled()) sbModificaArmazem->Click();
  };
  DBGrid4->OnDblClick = [this](ui::Component*) {
    if (sbModificaConta->Enabled()) sbModificaConta->Click();
  };
}

void TF_Entidade2_Fornecedor::AbreContas() {
  // The accounts hang on the entity and not on the supplier code, so they are opened apart from
  // the lists in AbreFilhos. Without a supplier row the list is opened for entity 0.
  Q_ContaCorrenteEntidade.Close();
  Q_ContaCorrenteEntidade.ParamByName("ID_ENTIDADE")
      .SetValue(qryFornecedor.IsEmpty() ? db::Value(0) : F("ID_ENTIDADE").Value());
  Q_ContaCorrenteEntidade.Open();
}

void TF_Entidade2_Fornecedor::ArmazemClick(ui::Component* sender) {
  // Modify and Delete need a line; Add works on an empty list. The test comes before the save, so
  // a click without effect does not write the supplier.
  if (sender != sbAdicionaArmazem && qryArmazem.IsEmpty()) return;
  if (!SalvaFornecedorPrimeiro()) return;
  auto* d = ui::Form::Create<TF_Entidade2_FornecedorArmazemDetalhe>(this);
  Libera libera{d};
  if (sender == sbAdicionaArmazem)
    d->NovoRegistro(qryArmazem);
  else if (sender == sbModificaArmazem)
    d->AlteraRegistro(qryArmazem);
  else
    d->ExcluiRegistro(qryArmazem);
  // Opens the lists again so that they show the stored rows and the buttons match what is left.
  AbreFilhos();
}

void TF_Entidade2_Fornecedor::ContaClick(ui::Component* sender) {
  // The same order as for the warehouses: test for a line, save the supplier, then open the
  // dialog. A new account takes its entity, holder and document from the saved data in
  // AfterInsert.
  if (sender != sbAdicionaConta && Q_ContaCorrenteEntidade.IsEmpty()) return;
  if (!SalvaFornecedorPrimeiro()) return;
  auto* d = ui::Form::Create<TF_Entidade2_Fornecedor_ContasBancarias>(this);
  Libera libera{d};
  if (sender == sbAdicionaConta)
    d->NovoRegistro(Q_ContaCorrenteEntidade);
  else if (sender == sbModificaConta)
    d->AlteraRegistro(Q_ContaCorrenteEntidade);
  else
    d->ExcluiRegistro(Q_ContaCorrenteEntidade, true, 0);
  // Reads the accounts again, so the order by active state and key and the joined bank name are
  // right after a change.
  AbreFilhos();
}
