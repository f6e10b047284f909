/*
 * Gives slip tests a new database, a form to run and recorders instead of a real desktop. SetUp
 * replaces process-wide settings (the data module, the slip output folder, TMPDIR, the file
 * interface and the range warning), inserts the base rows and only then creates the form; TearDown
 * puts the earlier ones back. Tests add rows with Banco and Titulo, and Run passes the title keys
 * through clause list 10 to GerarBoleto. The outcome is read from the tables with Valor and Count,
 * or from what the recorders kept.
 */
#pragma once
// A company, a client with three financial addresses, a Bradesco account
// numbering its own slips, a collection species with its wallet, an invoice
// and helpers to add titles; slips go to a folder of the test, the desktop's
// open and print are recorded.
#include <unistd.h>

#include <QDir>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "database/Schema.h"
#include "finance/U_eDocImpressaoBoleto.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Arquivos.h"
#include "platform/db/DelphiDate.h"
#include "platform/ui/testing/ScreenTest.h"

namespace boleto_teste {

namespace fs = std::filesystem;

class BoletoFixture : public ui::testing::ScreenTest {
protected:
  void SetUp() override {
    ScreenTest::SetUp();
    session = database::NewTestDatabase();
    session->CreateUser("clerk", "pw");
    session->Login("clerk", "pw");
    previous_ = DataModule_Library;
    DataModule_Library = &module_;
    // The data module gets only a raw pointer; the session stays owned by the fixture and has to
    // outlive this attachment.
    module_.Database1.AttachHandle(session.get());
    // Process id plus test name keeps parallel processes and successive tests apart. The path is
    // built before TMPDIR changes below, so it lies in the outer temporary folder.
    dir = fs::temp_directory_path() / ("talvo-boleto-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by an earlier run with the same process id would mix old files with the new
    // slips.
    fs::remove_all(dir);
    fs::create_directories(dir);
    slip::Titulo::DefinePastaSaida(QString::fromStdString(dir.string()));
    // Merge.pdf and the slips written back go to the temporary folder: one
    // of the test's own, so tests running side by side never share a file.
    tmpAnterior_ = qgetenv("TMPDIR");
    qputenv("TMPDIR", QByteArray::fromStdString(dir.string()));
    InterfaceArquivos i;
    // Only the verb and the file name are recorded, as in "print Merge.pdf", because the folder
    // differs with each run. The full path goes to ultimoArquivo, so that a test can open the file
    // and count its pages.
    i.desktop = [this](const std::string& verbo, const std::string& arquivo) {
      desktop.push_back(verbo + " " + fs::path(arquivo).filename().string());
      ultimoArquivo = arquivo;
      return true;
    };
    interfaceAnterior_ = DefineInterfaceArquivos(i);
    // Records bank and account as "237/237" for the base account, since Banco uses the bank code
    // as the key of both.
    faixaAnterior_ = DefineAcabouFaixaNN([this](const db::Value& b, const db::Value& c) {
      faixa.push_back(b.AsString() + "/" + c.AsString());
      return false;
    });
    // The whole part of a TDateTime is the day and the fraction is the time, so 45000.75 becomes
    // 45000 and dates compare as plain days.
    hoje = std::floor(db::NowLocal());
    Linhas();
    f = app->CreateForm<TF_eDocImpressaoBoleto>();
  }
  void TearDown() override {
    // The form goes first, while the session and the data module it was created under are still in
    // place.
    ui::Free(f);
    DefineAcabouFaixaNN(faixaAnterior_);
    DefineInterfaceArquivos(interfaceAnterior_);
    slip::Titulo::DefinePastaSaida(QString());
    // An unset TMPDIR and an empty one both read as empty here, and both end up unset. Leaving the
    // test's folder in the variable would point later tests at a directory deleted below.
    if (tmpAnterior_.isEmpty())
      qunsetenv("TMPDIR");
    else
      qputenv("TMPDIR", tmpAnterior_);
    ScreenTest::TearDown();
    module_.Database1.DetachHandle();
    DataModule_Library = previous_;
    fs::remove_all(dir);
  }

  void Sql(const std::string& s, db::Params p = {}) { session->Execute(s, p); }
  db::Value Valor(const std::string& s, const db::Params& p = {}) { return session->QueryValue(s, p); }
  int64_t Count(const std::string& s) { return Valor(s).AsInteger(); }

  void Linhas() {
    Sql("INSERT INTO TALVO.CONFIG_TALVO (MOEDA_NACIONAL, CALCULO_MORA, CALCULO_MULTA) VALUES ('R$', 'METODO_C', 'METODO_A')");
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, INSCRICAO_ESTADUAL, ENDERECO, NUMERO, BAIRRO, "
        "CEP, CIDADE, UF, TELEFONE, EMAIL_FINANCEIRO) VALUES (1, 'Frigorifico Talvo Ltda', '11222333000181', "
        "'283000001', 'Rodovia BR-163', '1200', 'Distrito Industrial', '79000000', 'Campo Grande', 'MS', "
        "'(67) 3333-4444', 'financeiro@talvo.com.br')");
    Sql("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) SELECT USER, 1 FROM DUAL");
    Sql("INSERT INTO TALVO_FIN.PARAMETROS (CODIGO_EMPRESA, SEPARADOR_SUFIXO_PARCELA, ENVIAR_EMAIL_BOLETO, ID_AUTO_TEXTO) "
        "VALUES (1, '-', 1, 1)");
    Sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, DESCONTO_ABATIMENTO_BOLETO) VALUES (1, 1)");
    Sql("INSERT INTO TALVO.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, REMETENTE_DEFAULT) "
        "VALUES (1, 'cobranca@talvo.com.br')");
    // The notification test expects the tags replaced by the company, client, invoice number, due
    // date and attachment name.
    Sql("INSERT INTO TALVO.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) VALUES (1, 1, "
        "'Boleto <EMPRESA_RAZAO_SOCIAL>', 'Prezado <CLIENTE_RAZAO_SOCIAL>, segue o boleto da NF <TITULO_NUMERO_NOTA>, "
        "vencimento <TITULO_DATA_VENCIMENTO>: <LISTA_ANEXO>')");
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (10, 'Mercado Central Ltda')");
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (11, 'Joao da Silva')");
    int id = 900;
    for (const char* e : {"contas@mercado.com.br", "financeiro@mercado.com.br", "diretoria@mercado.com.br"})
      Sql("INSERT INTO TALVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (:i, 10, 'FI', :e)",
          {{"i", ++id}, {"e", e}});
    // An address of another type for the same entity: it must stay out of the recipients, which
    // are the three 'FI' ones.
    Sql("INSERT INTO TALVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
        "VALUES (950, 10, 'CO', 'vendas@mercado.com.br')");
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, TIPO_PESSOA, CGC, INSCRICAO_ESTADUAL, RAZAO_SOCIAL, "
        "CEP, ENDERECO, NUMERO, BAIRRO, CIDADE, UF) VALUES (1, 10, 'J', '12.345.678/0001-95', '280000123', "
        "'Mercado Central Ltda', '79002-000', 'Rua das Flores', '100', 'Centro', 'Campo Grande', 'MS')");
    // A natural person with a CPF, for tests that pass 2 as the client to Titulo.
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, TIPO_PESSOA, CGC, RAZAO_SOCIAL, CEP, ENDERECO, "
        "NUMERO, BAIRRO, CIDADE, UF) VALUES (2, 11, 'F', '123.456.789-09', 'Joao da Silva', '79010-100', "
        "'Av. Afonso Pena', '2000', 'Centro', 'Campo Grande', 'MS')");
    Banco(237, "Banco Bradesco S.A.", "09", "C");
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, CODIGO_CLIENTE, "
        "SEQUENCIAL_PEDIDO, SITUACAO, VALOR_TOTAL, DATA_EMISSAO) VALUES (1, 1, 1520, '1', 1, 1, 'I', 3000, :d)",
        {{"d", hoje}});
    Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
        "CODIGO_REPRESENTANTE) VALUES (1, 1, 880, 1, 7)");
  }

  // A bank with agency and account (key = bank code) numbering by account
  // ("C") or by bank ("B"), and a collection species (key = bank code).
  void Banco(int codigo, const std::string& nome, const std::string& carteira, const std::string& numeracao,
             const std::string& codigoCedente = "12345", const std::string& agencia = "1234") {
    // The bank's counter starts at 500 and the account's at 100, so the first number shows which
    // one was used: 501 by bank, 101 by account.
    Sql("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE, TIPO_NUMERACAO_BOLETO, NUMERO_BOLETO, "
        "CODIGO_EMPRESA_BANCO, DIGITO_EMPRESA_BANCO) VALUES (:b, :n, :b, :t, 500, :c, '0')",
        {{"b", codigo}, {"n", nome}, {"t", numeracao}, {"c", codigoCedente}});
    Sql("INSERT INTO TALVO_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, DIGITO_AGENCIA) "
        "VALUES (:b, :b, :a, '5')",
        {{"b", codigo}, {"a", agencia}});
    // Payee code 12345 with digit 6 reads 123456, while the bank's own row has digit 0, so the two
    // sources can be told apart.
    Sql("INSERT INTO TALVO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, CODIGO_EMPRESA, NUMERO_CONTA, "
        "DIGITO, NOME, SEQUENCIAL_AGENCIA, CODIGO_CEDENTE, DIGITO_CEDENTE, NUMERO_BOLETO, NOSSO_NUMERO_INI, "
        "NOSSO_NUMERO_FIM) VALUES (:b, :b, 1, '0012345', '6', :n, :b, :c, '6', 100, 1, 99999)",
        {{"b", codigo}, {"n", "Cobrança " + nome}, {"c", codigoCedente}});
    // Titulo uses the bank code as the species key too, so a title on another bank needs Banco
    // called for it first.
    Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, TIPO, CODIGO_BANCO, DESCRICAO, MULTA, "
        "PERCENTUAL_MORA_DIARIA, CODIGO_CARTEIRA) VALUES (:b, 'CO', :b, 'Cobrança simples', 2, 0.033, :w)",
        {{"b", codigo}, {"w", carteira}});
    Sql("INSERT INTO TALVO_FIN.CARTEIRA (CODIGO_BANCO, CODIGO_CARTEIRA, CARTEIRA_IMPRESSAO, ESPECIE_BOLETO, DIAS_PROTESTO) "
        "VALUES (:b, :w, :w, 'DM', 5)",
        {{"b", codigo}, {"w", carteira}});
  }

  // A title of invoice 1520 (or none with nota 0) for client 1 on the bank.
  int Titulo(int banco = 237, double valor = 1500.00, int nota = 1, const std::string& aprovacao = "A",
             int cliente = 1) {
    // Keys run 1, 2, 3 within a test. Title 1 is numbered 1520-01 and falls due 31 days from
    // today, title 2 is 1520-02 and due in 32, so no two share a due date.
    const int seq = ++ultimoTitulo_;
    Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, CODIGO_CLIENTE, "
        "ID_ESPECIE_COBRANCA, CODIGO_BANCO, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, MULTA, "
        "MORA_DIARIA, SITUACAO_APROVACAO, CODIGO_EMPRESA_LOCAL) VALUES (:s, 1, :n, :c, :b, :b, :e, :v, :v, :valor, 2, "
        "0.5, :a, 1)",
        {{"s", seq},
         {"n", "1520-0" + std::to_string(seq)},
         {"c", cliente},
         {"b", banco},
         {"e", hoje},
         {"v", hoje + 30 + seq},
         {"valor", valor},
         {"a", aprovacao}});
    // The argument is the invoice's key, not its printed number: 1 links to invoice 1520, and 0
    // leaves the title without an invoice.
    if (nota)
      Sql("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) "
          "VALUES (:s, :n)",
          {{"s", seq}, {"n", nota}});
    return seq;
  }

  void Lista(int chave, std::vector<int> chaves) {
    // Inserting adds to the list, so without clearing it the keys of an earlier run would be
    // billed again. An empty vector leaves the list empty, which the run refuses.
    LimpaClausulaIn(chave);
    for (int c : chaves) InsereClausulaIn(chave, TVariant::Int(c));
  }

  // A run over titles (origin "M", like the title screens).
  bool Run(std::vector<int> titulos, const std::string& operacao = "I", bool regerar = false, bool enviar = false,
           bool somenteLinha = false, int opcaoValor = 0) {
    Lista(10, titulos);
    return f->GerarBoleto("M", operacao, opcaoValor, hoje, "", regerar, enviar, somenteLinha);
  }

  // Binary mode keeps the bytes comparable with the stored blob. A file that cannot be opened
  // reads as an empty string.
  std::string Ler(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  std::unique_ptr<db::Connection> session;
  TF_eDocImpressaoBoleto* f = nullptr;
  fs::path dir;
  // Grows over all runs of a test; clear it before checking what a later run printed.
  std::vector<std::string> desktop;
  std::vector<std::string> faixa;
  std::string ultimoArquivo;
  db::TDateTime hoje = 0;

private:
  TDataModule_Library module_;
  TDataModule_Library* previous_ = nullptr;
  InterfaceArquivos interfaceAnterior_;
  AcabouFaixaNNFn faixaAnterior_;
  QByteArray tmpAnterior_;
  int ultimoTitulo_ = 0;
};

}  // namespace boleto_teste
