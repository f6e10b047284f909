// The employee role form: record keys and registration numbers, the ordered checks before a record
// is written, the code lookups and the database-user lookup, PIS/PASEP, photo and signature, the
// permitted cost objects, the company and subordinate dialogs, the permissions tab and its rules,
// and the entity detail's way into the form.
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QBuffer>
#include <QImage>
#include <chrono>
#include <filesystem>
#include <future>
#include <thread>
#include <string>
#include <vector>

#include "foundation/C_PesquisaGlobal.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Screenshot.h"
#include "registry/ServicosRegistro.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "registry/roles/U_Entidade2_Detalhe_Funcionario_Empresa.h"
#include "registry/roles/U_Entidade2_Funcionario.h"
#include "registry/roles/U_Entidade2_Funcionario_Dependente.h"
#include "registry/roles/U_Entidade2_Funcionario_Empresa.h"
#include "registry/roles/U_Entidade2_Funcionario_Subordinado.h"
#include "registry/tests/RegistryFixture.h"

namespace {

// Shared fixture for the form's tests. It owns one entity detail and one employee form at a time,
// opened on top of the in-test database that the base class prepares. Tests drive the form by
// setting dataset fields and calling the event handlers directly, then read the tables back with
// Conta or Valor, so that what is checked is the stored row and not just the screen.
class Funcionario : public RegistryTest {
protected:
  // The base set-up comes first because the inserts need its session. The two companies differ in
  // activity branch, FRIG and AGRI, which the caption test relies on, and company 1 is made
  // current. Entities 10 and 11 exist as people without an employee record, so a test decides
  // itself whether its first save is the entity's first record.
  void SetUp() override {
    RegistryTest::SetUp();
    arquivo_ = EscolheArquivo();
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) VALUES (1, 'FRIGORIFICO TALVO', 'FRIG')");
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) VALUES (2, 'TALVO AGRO', 'AGRI')");
    Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    Entidade(10, "MARIA DAS DORES", "F", "529.982.247-25");
    Entidade(11, "JOSE PEREIRA", "F", "111.444.777-35");
  }
  // Undoes things in reverse: the forms go and an open transaction is rolled back while the
  // database still exists, then the file chooser is put back, then the temporary files are
  // deleted, and the base class ends last. Freeing the forms after the base tear-down would leave
  // them with datasets on a closed session.
  void TearDown() override {
    Fecha(false);
    EscolheArquivo() = arquivo_;
    for (const auto& f : criados) std::filesystem::remove(f);
    RegistryTest::TearDown();
  }
  // Gives a fresh employee form for the entity. The entity detail is kept when it already shows
  // the same id and rebuilt otherwise, so calling this twice for entity 10 renews just the form.
  // With mostra false the form is created but not shown, which lets the caller run AbreQuery with
  // its own arguments before DoShowing.
  TF_Entidade2_Funcionario* Abre(int id, bool mostra = true) {
    // The form is freed before the detail may be replaced, as it was opened on top of it. The
    // pointer is cleared straight away so that a failure while creating the next one can't make
    // Fecha free the old form twice.
    if (f) ui::Free(f);
    f = nullptr;
    if (d && d->qryEntidade.FieldByName("ID_ENTIDADE").AsInteger() != id) {
      ui::Free(d);
      d = nullptr;
    }
    if (!d) {
      d = app->CreateForm<TF_Entidade2_Detalhe>();
      d->PreparaDetalhe(id, false);
      d->situacao = "A";
      d->DoShowing();
    }
    f = app->CreateForm<TF_Entidade2_Funcionario>();
    if (mostra) f->DoShowing();
    return f;
  }
  // Closes the form before the detail and then ends the transaction the screens may have left
  // open. The default commits, so the next Abre and the plain SQL checks start from stored data;
  // TearDown passes false to throw away what a test left behind.
  void Fecha(bool confirma = true) {
    if (f) ui::Free(f);
    f = nullptr;
    if (d) ui::Free(d);
    d = nullptr;
    if (module_.Database1.InTransaction()) {
      if (confirma)
        module_.Database1.Commit();
      else
        module_.Database1.Rollback();
    }
  }
  // A new record of the entity for the company, saved, as the per-company list's "Novo" opens it.
  void Novo(int id, int empresa) {
    // The form is created hidden so that AbreQuery chooses what the dataset holds before DoShowing
    // runs. On return the form is still open on the saved record; a test that wants the work
    // committed calls Fecha next.
    Abre(id, false);
    f->AbreQuery(id, 0, 543281);
    f->DoShowing();
    f->Edita();
    F("CODIGO_EMPRESA").SetAsInteger(empresa);
    // Setting the field in code doesn't move the focus, so the exit handler is called by hand. It
    // matters for the numbering: under mode R leaving the company edit is what narrows the
    // registration number to that company.
    f->dbeEmpresaExit(f->dbeEmpresa);
    f->GravaFuncionario();
  }
  // Field of the record now shown by f. It needs an open form, and the reference belongs to that
  // form's dataset, so it mustn't be held across a call to Abre or Fecha, which free the form.
  db::Field& F(const char* c) { return f->qryFuncionario.FieldByName(c); }
  // A dismissed record of the entity (dates as DD/MM/YYYY).
  void Demitido(int chave, int entidade, int empresa, int re, const char* demissao, const char* admissao) {
    // Writes the row straight to the table, past the form's checks. The dismissal date comes
    // before the admission date in the arguments, the reverse of the column order. The key serves
    // as both ID_FUNCIONARIO and CODIGO_FUNCIONARIO, and the name is MARIA DAS DORES whatever
    // entity is passed.
    Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE, TIPO, CODIGO_EMPRESA,"
        " CODIGO_RE, SEXO, SITUACAO, DATA_ADMISSAO, DATA_DEMISSAO) VALUES (" +
        std::to_string(chave) + ", " + std::to_string(chave) + ", 'MARIA DAS DORES', " + std::to_string(entidade) + ", 'PR', " +
        std::to_string(empresa) + ", " + std::to_string(re) + ", 'M', 'D', TO_DATE('" + admissao + "', 'DD/MM/YYYY'), TO_DATE('" +
        demissao + "', 'DD/MM/YYYY'))");
  }
  // The text is spliced into the statement as it is, so a caller quotes its own string values, as
  // in CODIGO_RE_FUNCIONARIO = 'R'. There is no WHERE: each configuration row gets the change, and
  // it stays in force until the test sets something else.
  void Config(const std::string& sets) { Sql("UPDATE TALVO.CONFIG_TALVO SET " + sets); }
  // Creates or overwrites a file in the temporary folder and remembers it for TearDown. The QFile
  // closes when the function returns, so the content is written out before the caller hands the
  // path to the form.
  std::string Arquivo(const std::string& nome, const QByteArray& conteudo) {
    const std::string caminho = QDir::temp().filePath(QString::fromStdString(nome)).toStdString();
    QFile q(QString::fromStdString(caminho));
    q.open(QIODevice::WriteOnly | QIODevice::Truncate);
    q.write(conteudo);
    criados.push_back(caminho);
    return caminho;
  }
  // A small real picture, encoded in memory in the named format. The encoding is independent of
  // any file name, so a test can store true bitmap bytes under a name the form refuses and show
  // that the name alone decides.
  QByteArray Imagem(const char* formato) {
    QImage i(8, 8, QImage::Format_RGB32);
    i.fill(Qt::darkBlue);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    i.save(&buf, formato);
    return b;
  }
  // The search dialog answers with the row whose column holds the value (cancels without one);
  // offered collects the column over every row.
  void Escolhe(const std::string& coluna, const std::string& valor, std::vector<std::string>* oferecidos = nullptr) {
    // The handler captures by copy because it runs later, when the form opens its search. The
    // oferecidos pointer is copied too, so the vector it points at must still be alive then; it is
    // emptied at the start of each run and so holds the rows of the last search.
    dialogs->On("TF_PesquisaGlobal", [=](ui::Form& form) {
      auto& q = dynamic_cast<TF_PesquisaGlobal&>(form).Query;
      if (oferecidos) oferecidos->clear();
      // Zero stands for "not found", as record numbers start at 1. The first matching row wins,
      // and values are compared as text, so a numeric code is given as "33".
      int achado = 0;
      for (q.First(); !q.Eof(); q.Next()) {
        if (oferecidos) oferecidos->push_back(q.FieldByName(coluna).AsString());
        if (!achado && q.FieldByName(coluna).AsString() == valor) achado = q.RecNo();
      }
      if (!achado) return ui::mrCancel;
      // The scan leaves the query past its last row. Without moving back to the remembered record
      // the dialog would be confirmed on the wrong row.
      q.SetRecNo(achado);
      return ui::mrOk;
    });
  }

  // Entity detail that the form is opened over. It outlives f: Abre and Fecha free f first.
  TF_Entidade2_Detalhe* d = nullptr;
  // The form under test, or null between Fecha and the next Abre. A test that frees it by hand
  // sets it to null, or the next Abre or TearDown would free it again.
  TF_Entidade2_Funcionario* f = nullptr;
  // Paths written by Arquivo, deleted at the end of the test.
  std::vector<std::string> criados;

private:
  // The file chooser found at SetUp. EscolheArquivo returns a reference to a shared hook, so a
  // test that replaces it would affect later tests if TearDown didn't put this back.
  EscolhaArquivo arquivo_;
};

}  // namespace

// Saves one record of entity 10 in each of two companies under the three numbering modes. Under E
// the number equals the key, so the first record gets 10 and the second its sequence key. Under R
// each company counts for itself, giving 1 and 1. Under S the second number is the first plus one,
// whatever the company.
TEST_F(Funcionario, KeysAndRegistrationNumbersByMode) {
  struct Caso {
    const char* modo;
    int64_t primeiroRe;  // of the entity's first record (10 is its id)
    bool reIgualChave;   // the second record's number is its key
  };
  for (const Caso& c : {Caso{"E", 10, true}, Caso{"R", 1, false}, Caso{"S", 1, false}}) {
    SCOPED_TRACE(c.modo);
    // The entity must have no record at the start of each mode, because it is the first record
    // that takes the entity's id as key. A row left by the mode before would send the next save to
    // the sequence instead.
    Sql("DELETE FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 10");
    Config(std::string("CODIGO_RE_FUNCIONARIO = '") + c.modo + "'");
    Novo(10, 1);
    EXPECT_EQ(Conta("SELECT CODIGO_FUNCIONARIO FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 10 AND CODIGO_EMPRESA = 1"), 10)
        << "the first record's key is the entity's id";
    const int64_t re1 = Conta("SELECT CODIGO_RE FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 10 AND CODIGO_EMPRESA = 1");
    // Under S the starting value isn't fixed here, so the table's 1 isn't compared for that mode;
    // the check further down compares the two numbers with each other.
    if (std::string(c.modo) != "S") { EXPECT_EQ(re1, c.primeiroRe); }
    Novo(10, 2);
    const int64_t chave2 = Conta("SELECT CODIGO_FUNCIONARIO FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 10 AND CODIGO_EMPRESA = 2");
    EXPECT_GE(chave2, 1000) << "a later record's key comes from the entity sequence";
    const int64_t re2 = Conta("SELECT CODIGO_RE FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 10 AND CODIGO_EMPRESA = 2");
    if (c.reIgualChave) { EXPECT_EQ(re2, chave2); }
    if (std::string(c.modo) == "R") { EXPECT_EQ(re2, 1) << "the chosen company's own numbering"; }
    if (std::string(c.modo) == "S") { EXPECT_EQ(re2, re1 + 1); }
    // The loop deletes the employee rows but not the role row, so by the third mode six saves have
    // gone through and the count must still be one.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 10 AND ID_TIPO_ENTIDADE = 107"), 1)
        << "one role row, however many records";
    Fecha();
  }
}

// Follows one number through three draws under mode R. Company 2 holds 41, so with no company
// chosen the form proposes 42. Company 1 has no records, so choosing it gives 1. Once number 1 of
// company 1 is stored by someone else, the save draws again and stores 2.
TEST_F(Funcionario, ModeRNumbersFromAllCompaniesThenTheChosenOneAndDrawsAgainWhenSaving) {
  Config("CODIGO_RE_FUNCIONARIO = 'R'");
  Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, ID_ENTIDADE, TIPO, CODIGO_EMPRESA, CODIGO_RE)"
      " VALUES (500, 500, 11, 'PR', 2, 41)");
  Abre(10);
  f->qryFuncionario.Insert();
  EXPECT_EQ(F("CODIGO_RE").AsInteger(), 42) << "all companies while none is chosen";
  F("CODIGO_EMPRESA").SetAsInteger(1);
  f->dbeEmpresaExit(f->dbeEmpresa);
  EXPECT_EQ(F("CODIGO_RE").AsInteger(), 1) << "narrowed to the chosen company";
  // Another desk stores number 1 of company 1 meanwhile: the save takes the next one.
  Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, ID_ENTIDADE, TIPO, CODIGO_EMPRESA, CODIGO_RE)"
      " VALUES (501, 501, 11, 'PR', 1, 1)");
  // What the screen proposed was free when it was drawn but not any more. The save must look at
  // the table again, or two people of company 1 would share number 1.
  f->GravaFuncionario();
  EXPECT_EQ(Conta("SELECT CODIGO_RE FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 10"), 2);
}

// Under mode R a save may draw a new number, so this makes sure that a save stopped by a check
// leaves the typed 77 in the field, writes no row and keeps the dataset in editing for the clerk
// to go on.
TEST_F(Funcionario, ARefusedSaveKeepsTheTypedRegistrationNumber) {
  Config("CODIGO_RE_FUNCIONARIO = 'R'");
  Abre(10);
  f->qryFuncionario.Insert();
  // The company's exit handler isn't run here, and the number is set after the company, so nothing
  // draws a number over the 77 before the save.
  F("CODIGO_EMPRESA").SetAsInteger(1);
  F("CODIGO_RE").SetAsInteger(77);
  F("DEFICIENTE_FISICO").SetAsInteger(1);  // without its type: refused
  messages->ExpectDlg("Informar o Tipo da Deficiência !", ui::mtInformation, ui::mbOK);
  EXPECT_THROW(f->GravaFuncionario(), ui::EAbort);
  messages->VerifyDone();
  EXPECT_EQ(F("CODIGO_RE").AsInteger(), 77);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 10"), 0);
  EXPECT_NE(f->qryFuncionario.State(), db::DataSetState::Browse);
}

// Entity 11 holds number 5 in company 1, so the new record of entity 10 gets 6. Typing 5 over it
// collides, and the question offers 7, one above the highest stored number. No leaves the stored 6
// and Yes stores 7.
TEST_F(Funcionario, ModeRAsksForTheNextNumberWhenTheTypedOneIsTaken) {
  Config("CODIGO_RE_FUNCIONARIO = 'R'");
  Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE, TIPO, CODIGO_EMPRESA, CODIGO_RE)"
      " VALUES (500, 500, 'Jose Pereira', 11, 'PR', 1, 5)");
  Novo(10, 1);
  Fecha();
  const std::string pergunta =
      "Número de Registro 5 já cadastrado para o funcionário \"JOSE PEREIRA\", na empresa 1 - FRIGORIFICO TALVO, será gravado"
      " o número 7, confirma o novo número?";
  // No has to come first. It stores nothing, so the second pass still finds 6 as the highest
  // number and is offered 7 again; after a Yes the highest would already be 7 and the expected
  // question would differ.
  for (bool sim : {false, true}) {
    SCOPED_TRACE(sim);
    Abre(10);
    F("CODIGO_RE").SetAsInteger(5);
    // Starts from another payroll page, so that the later check on TabSheet8 shows the form really
    // switched pages.
    f->PageControl3->SetActivePage(f->TabSheet2);
    messages->ExpectDlg(pergunta, ui::mtConfirmation, ui::mbYesNo, sim ? ui::mrYes : ui::mrNo);
    if (sim) {
      f->GravaFuncionario();
    } else {
      EXPECT_THROW(f->GravaFuncionario(), ui::EAbort);
      // No: the payroll identification page is shown for the number to be typed again.
      EXPECT_EQ(f->PageControl1->ActivePage(), f->tbsFolhaPagamento);
      EXPECT_EQ(f->PageControl3->ActivePage(), f->TabSheet8);
    }
    messages->VerifyDone();
    EXPECT_EQ(Conta("SELECT CODIGO_RE FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 10"), sim ? 7 : 6);
    Fecha();
  }
}

// Table-driven run of the checks and adjustments made on the way to storing a record. Each case
// starts from an unsaved record in company 1, sets a few fields and then expects either one
// message with an abort and the record still in editing, or a save whose stored columns are
// checked.
TEST_F(Funcionario, TheChecksBeforeARecordIsWritten) {
  // The four accounts cover the outcomes of the account check. Account 300 is the parent of 302,
  // so it isn't at the last level; 301 is inactive; 400 belongs to company 2 and is accepted for a
  // record of company 1 because the FILIAL row makes company 1 a branch of company 2.
  Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, ATIVA, CODIGO_EMPRESA) VALUES"
      " (1, '300', 'Salarios', 1, 1)");
  Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, ATIVA, CODIGO_EMPRESA) VALUES"
      " (2, '301', 'Inativa', 0, 1)");
  Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, ATIVA, CODIGO_EMPRESA,"
      " CODIGO_CONTA_PAI) VALUES (3, '302', 'Filha', 1, 1, 1)");
  Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, ATIVA, CODIGO_EMPRESA) VALUES"
      " (4, '400', 'Da matriz', 1, 2)");
  Sql("INSERT INTO TALVO_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (2, 1)");
  Sql("INSERT INTO TALVO_RH.OCORRENCIA_SEFIP (ID_OCORRENCIA_SEFIP, CODIGO_OCORRENCIA_SEFIP, DESCRICAO) VALUES (7, '05', 'Exposicao')");
  Sql("INSERT INTO TALVO_RH.FPAS (ID_FPAS, CODIGO_FPAS, DESCRICAO) VALUES (3, 507, 'Industria')");
  Sql("INSERT INTO TALVO_FIS.SEGURADORA (ID_SEGURADORA, NOME) VALUES (9, 'Segura Mais')");
  // This one dismissed record serves two cases: it is the earlier record of entity 11 that blocks
  // a second one in company 1, and it holds the numeric reference 88 that entity 10 then tries to
  // use.
  Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE, TIPO, CODIGO_EMPRESA,"
      " REFERENCIA_NUMERICA, DATA_DEMISSAO, SITUACAO) VALUES (500, 500, 'JOSE PEREIRA', 11, 'PR', 1, '88', SYSDATE, 'D')");
  // The driver requirement is switched on in the rows already there and in a new row for company
  // 1, so it applies to the record's company in the driver cases. Function 33 is declared the
  // driver's function just below.
  Sql("UPDATE TALVO_VEN.PARAMETROS SET OBRIGATORIO_MOTORISTA_CTE = 1");
  Sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, OBRIGATORIO_MOTORISTA_CTE) VALUES (1, 1)");
  Config("CODIGO_FUNCAO_MOTORISTA = 33");
  // One row of the table. The values are set as text in the order given, after the company. An
  // empty mensagem means the save must succeed, and confere then inspects what was stored; config
  // is applied for that case alone, on top of the payroll module being off.
  struct Caso {
    const char* nome;
    int entidade;
    std::vector<std::pair<const char*, std::string>> valores;
    std::string mensagem;  // empty: saved
    std::function<void()> confere = nullptr;
    std::string config = "";
  };
  // The message may hold {codigo}, replaced at run time by the new record's key, which can't be
  // written down here when it comes from a sequence. The driver cases show that the licence is
  // asked for before the PIS, and that neither is asked while the payroll module is off.
  const std::vector<Caso> casos = {
      {"a second record of the entity in the company (a dismissed one counts)", 11, {},
       "O Funcionário: {codigo} - JOSE PEREIRA já cadastrado para empresa 1 - FRIGORIFICO TALVO!"},
      {"a numeric reference of another entity", 10, {{"REFERENCIA_NUMERICA", "88"}},
       "A Referência Numérica 88 ,  já está cadastrada para o funcionário: 500 - JOSE PEREIRA!"},
      {"a driver without CNH while the payroll tab shows", 10, {{"CODIGO_FUNCAO", "33"}},
       "É obrigatório informar CNH quando parâmetro Comercial obriga validar os dados do motorista!", nullptr,
       "UTILIZA_FOLHA_PAGAMENTO = 1"},
      {"a driver without PIS", 10, {{"CODIGO_FUNCAO", "33"}, {"CNH", "12345"}},
       "É obrigatório informar O número do PIS quando parâmetro Comercial obriga validar os dados do motorista!", nullptr,
       "UTILIZA_FOLHA_PAGAMENTO = 1"},
      {"a driver without payroll tab", 10, {{"CODIGO_FUNCAO", "33"}}, ""},
      {"an unknown SEFIP code", 10, {{"CODIGO_OCORRENCIA_SEFIP", "99"}}, "Código de ocorrência SEFIP 99 não cadastrado!"},
      {"a SEFIP code and an FPAS become ids", 10, {{"CODIGO_OCORRENCIA_SEFIP", "05"}, {"CODIGO_FPAS", "507"}}, "",
       [this] {
         // The clerk types codes but the table stores ids: SEFIP code 05 is row 7 and FPAS code
         // 507 is row 3, which gives 7/3.
         EXPECT_EQ(Valor("SELECT ID_OCORRENCIA_SEFIP || '/' || ID_FPAS FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 10"), "7/3");
       }},
      {"dependent flags follow their masters", 10,
       {{"ESTORNAR_PRODUCAO_LEITOR", "1"}, {"ALTERAR_DISTRIBUICAO", "1"}, {"OBRIGA_NUMERO_CAIXA_RECEPCAO", "1"},
        {"APROVACAO_MODO", "A"}, {"APROVACAO_ORCAMENTO", "V"}, {"SOLICITA_SENHA_ALTERA_LOTE", "1"}},
       "",
       [this] {
         // Each of these options was set without the option it depends on. The save resets them,
         // the flags to 0 and the two approval letters to N, so no right remains stored whose
         // master is off.
         EXPECT_EQ(Valor("SELECT ESTORNAR_PRODUCAO_LEITOR || '-' || ALTERAR_DISTRIBUICAO || '-' || OBRIGA_NUMERO_CAIXA_RECEPCAO"
                         " || '-' || APROVACAO_MODO || APROVACAO_ORCAMENTO || '-' || SOLICITA_SENHA_ALTERA_LOTE"
                         " FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 10"),
                   "0-0-0-NN-0");
       }},
      {"an unknown account stores none", 10, {{"NUMERO_CONTA", "999"}}, "",
       [this] { EXPECT_TRUE(Valor("SELECT CONTA_CONTABIL FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 10").empty()); }},
      {"an inactive account", 10, {{"NUMERO_CONTA", "301"}}, "A conta contábil não está ativa !"},
      {"an account with children", 10, {{"NUMERO_CONTA", "300"}}, "A conta contábil não é do último nível !"},
      {"an account of the company whose branch it is", 10, {{"NUMERO_CONTA", "400"}}, "",
       [this] { EXPECT_EQ(Conta("SELECT CONTA_CONTABIL FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 10"), 4); }},
      {"the admission day is the exam's", 10, {{"DATA_ADMISSAO", "02/01/2026"}}, "",
       [this] {
         // The exam date wasn't filled in by the case, so it takes the admission day. Another test
         // shows that an exam date already there is left alone when the admission changes.
         EXPECT_EQ(Valor("SELECT TO_CHAR(DATA_ULTIMO_EXAME, 'DD/MM/YYYY') FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 10"),
                   "02/01/2026");
       }},
      {"a deficiency without its type", 10, {{"DEFICIENTE_FISICO", "1"}}, "Informar o Tipo da Deficiência !"},
      {"no deficiency clears the type", 10, {{"TIPO_DEFICIENCIA", "Visual"}}, "",
       [this] { EXPECT_TRUE(Valor("SELECT TIPO_DEFICIENCIA FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 10").empty()); }},
      {"an unknown insurer", 10, {{"ID_SEGURADORA", "8"}}, "ATENÇÃO! Seguradora não localizada. Por favor verifique."},
      {"a dismissed record is stored without user name", 10, {{"USERNAME", " OPERADOR "}, {"SITUACAO", "D"}}, "",
       [this] { EXPECT_TRUE(Valor("SELECT USERNAME FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 10").empty()); }},
      {"an active one keeps it trimmed", 10, {{"USERNAME", " OPERADOR "}}, "",
       [this] { EXPECT_EQ(Valor("SELECT USERNAME FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 10"), "OPERADOR"); }},
      // Told when the edit is left, not refused by the save: the clerk may store it.
      {"an invalid PIS/PASEP is stored", 10, {{"NUMERO_PIS", "120.34567.89-0"}}, "",
       [this] { EXPECT_EQ(Valor("SELECT NUMERO_PIS FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 10"), "120.34567.89-0"); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Puts the payroll switch back before each case, because a case's own config stays in the
    // table and would otherwise decide the next one. A driver case saves only because of this
    // reset.
    Config("UTILIZA_FOLHA_PAGAMENTO = 0");
    if (!c.config.empty()) Config(c.config);
    // Removes what the case before stored for entity 10, so the duplicate check isn't triggered by
    // the test's own rows. The row of entity 11 stays, as two cases need it.
    Sql("DELETE FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 10");
    Abre(c.entidade);
    f->qryFuncionario.Insert();
    F("CODIGO_EMPRESA").SetAsInteger(1);
    f->dbeEmpresaExit(f->dbeEmpresa);
    for (const auto& [campo, v] : c.valores) F(campo).SetAsString(v);
    if (!c.mensagem.empty()) {
      ui::testing::ScriptedMessages::Expectation e;
      e.kind = ui::MessageKind::MessageDlg;
      e.text = c.mensagem;
      // The placeholder is eight characters long, braces included. The key is read from the open
      // record after Insert, so it is the one the message will show.
      if (const auto i = e.text.find("{codigo}"); i != std::string::npos) e.text.replace(i, 8, F("CODIGO_FUNCIONARIO").AsString());
      messages->Expect(e);
      EXPECT_THROW(f->GravaFuncionario(), ui::EAbort);
      EXPECT_NE(f->qryFuncionario.State(), db::DataSetState::Browse) << "the record stays in editing";
    } else {
      EXPECT_TRUE(f->GravaFuncionario());
      // Runs before Fecha, so it reads the row through the same session, whether or not the save
      // has been committed yet.
      if (c.confere) c.confere();
    }
    messages->VerifyDone();
    Fecha();
  }
}

TEST_F(Funcionario, CodeLookupsAndTheDatabaseUserLookup) {
  Sql("INSERT INTO TALVO_RH.FUNCAO (CODIGO_FUNCAO, DESCRICAO) VALUES (33, 'Motorista')");
  // Three users for the three outcomes of the user lookup: vendedor1 holds the application role
  // and is offered, talvo holds it too but is left out by name, and semrole exists without the
  // role. The names are created in small letters and read back in capitals.
  session_->CreateUser("vendedor1", "pw");
  session_->CreateUser("talvo", "pw");
  session_->CreateUser("semrole", "pw");
  session_->CreateRole("talvo_user", "pw");
  session_->GrantRole("talvo_user", "vendedor1");
  session_->GrantRole("talvo_user", "talvo");
  Abre(10);
  f->qryFuncionario.Insert();
  F("CODIGO_EMPRESA").SetAsInteger(1);
  // F3 with any shift key opens the search; the chosen code runs the exit.
  for (int shift : {0, int(Qt::ShiftModifier), int(Qt::ControlModifier)}) {
    Escolhe("Código", "33");
    int key = Qt::Key_F3;
    f->DBECodigoFuncao->OnKeyDown(f->DBECodigoFuncao, key, shift);
    EXPECT_EQ(F("CODIGO_FUNCAO").AsInteger(), 33);
    EXPECT_EQ(F("DESCRICAO_FUNCAO").AsString(), "Motorista");
    // Emptied so that the next pass has to fill the code again through its own search instead of
    // passing on the value left by the last one.
    F("CODIGO_FUNCAO").Clear();
  }
  // The identity card's state is searched by the state's name and stored as its abbreviation.
  Sql("INSERT INTO TALVO_MAT.ESTADO (UF, NOME) SELECT 'MS', 'Mato Grosso do Sul' FROM DUAL"
      " WHERE NOT EXISTS (SELECT 1 FROM TALVO_MAT.ESTADO WHERE UF = 'MS')");
  Escolhe("U.F.", "MS");
  f->btnEstadoRG->Click();
  EXPECT_EQ(F("UF_EMISSAO_RG").AsString(), "MS");
  // An unknown code keeps the code and clears the description.
  F("CODIGO_FUNCAO").SetAsInteger(34);
  // Function 34 isn't in the table. The typed code stays, and the description of function 33 found
  // earlier must go, or the screen would show a name that doesn't belong to the code.
  f->DBECodigoFuncao->OnExit(f->DBECodigoFuncao);
  EXPECT_EQ(F("CODIGO_FUNCAO").AsInteger(), 34);
  EXPECT_TRUE(F("DESCRICAO_FUNCAO").IsNull());
  // The user lookup offers the holders of the application role but TALVO, and refuses an unknown name.
  std::vector<std::string> usuarios;
  // Passes the vector as well, to compare the whole list offered and not just the row chosen.
  Escolhe("USERNAME", "VENDEDOR1", &usuarios);
  f->sbPesquisaUserName->Click();
  EXPECT_EQ(usuarios, (std::vector<std::string>{"VENDEDOR1"}));
  EXPECT_EQ(F("USERNAME").AsString(), "VENDEDOR1");
  f->dbeUserNameExit(f->dbeUserName);  // a holder passes
  // SEMROLE is a real database user, yet it is refused with the message about a user not created
  // in the database: what counts here is holding the application role.
  F("USERNAME").SetAsString("SEMROLE");
  messages->ExpectDlg("Este usuário não está criado no banco de dados, verifique!", ui::mtWarning, ui::mbOK);
  EXPECT_THROW(f->dbeUserNameExit(f->dbeUserName), ui::EAbort);
  messages->VerifyDone();
}

TEST_F(Funcionario, PisPhotoAndSignature) {
  Abre(10);
  f->qryFuncionario.Insert();
  F("CODIGO_EMPRESA").SetAsInteger(1);
  // PIS on leaving: the error, the value kept
  for (auto [pis, valido] : {std::pair{"120.34567.89-9", true}, std::pair{"120.34567.89-0", false}, std::pair{"", true}}) {
    SCOPED_TRACE(pis);
    F("NUMERO_PIS").SetAsString(pis);
    // The field and the edit's own text both get the value, since no focus change carries it from
    // one to the other.
    f->dbePisPasep->SetText(pis);
    if (!valido) messages->ExpectDlg("Número do PIS/PASEP Inválido!", ui::mtError, ui::mbOK);
    f->dbePisPasepExit(f->dbePisPasep);
    messages->VerifyDone();
    EXPECT_EQ(F("NUMERO_PIS").AsString(), pis);
  }
  // A stored record is needed before the pictures are loaded, because the checks read the photo's
  // name and the signature from the table without another save in between. The number itself is
  // valid: 17012345 67 gives 129, remainder 8, digit 3.
  F("NUMERO_PIS").SetAsString("170.12345.67-3");
  f->GravaFuncionario();
  f->qryFuncionario.Edit();
  // photo names of 30 and 31 characters; a name with "bmp" is read as a bitmap
  const std::string trinta = "foto_de_maria_das_dores_01.bmp";
  ASSERT_EQ(trinta.size(), 30u);
  f->CarregaFotoArquivo(Arquivo(trinta, Imagem("BMP")));
  EXPECT_EQ(Valor("SELECT NOME_ARQUIVO_FOTO FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 10"), trinta);
  EXPECT_FALSE(f->Foto->pixmap().isNull()) << "shown as a bitmap";
  messages->ExpectDlg("O nome do arquivo não pode ter mais que trinta caracteres!", ui::mtInformation, ui::mbOK);
  // Two refusals behave differently in this test. A photo name that is too long aborts by
  // exception and leaves the earlier photo's name stored, while a wrong signature file below just
  // shows its message and returns.
  EXPECT_THROW(f->CarregaFotoArquivo(Arquivo("foto_de_maria_das_dores_012.jpg", Imagem("JPG"))), ui::EAbort);
  messages->VerifyDone();
  EXPECT_EQ(Valor("SELECT NOME_ARQUIVO_FOTO FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 10"), trinta);
  // the signature: ".bmp" stored, ".Bmp" refused
  f->CarregaAssinaturaArquivo(Arquivo("assinatura.bmp", Imagem("BMP")));
  EXPECT_GT(Conta("SELECT LENGTH(ASSINATURA) FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 10"), 0);
  // Clears the signature stored a moment ago, so that the refused file can be seen to store
  // nothing.
  Sql("UPDATE TALVO_RH.FUNCIONARIO SET ASSINATURA = NULL");
  messages->ExpectDlg(" Arquivo Bitmap(bmp) inválido! ", ui::mtError, ui::mbOK);
  // The content is a valid bitmap, as in the accepted case; the difference lies in the capital
  // letter of the extension, so the comparison is sensitive to case.
  f->CarregaAssinaturaArquivo(Arquivo("assinatura2.Bmp", Imagem("BMP")));
  messages->VerifyDone();
  EXPECT_TRUE(Valor("SELECT ASSINATURA FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 10").empty());
}

// Follows the PERMITIDO column of the cost object grid into OBJETO_CUSTO_FUNCIONARIO. The grid
// lists all four cost objects even before the employee exists, and each change is read back from
// the table without pressing the form's save button.
TEST_F(Funcionario, CostObjectsAreStoredAtOnceForAStoredRecord) {
  for (auto [codigo, classificacao, descricao] : {std::tuple{51, "1", "Industria"}, std::tuple{52, "1.01", "Abate"},
                                                  std::tuple{53, "1.01.001", "Sala de cortes"}, std::tuple{54, "2", "Comercial"}})
    session_->ExecuteWith("INSERT INTO TALVO_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, CLASSIFICACAO, ATIVO)"
                          " VALUES (:c, :d, :k, 1)",
                          {{"c", db::Value(codigo)}, {"d", descricao}, {"k", classificacao}});
  Abre(10);
  EXPECT_TRUE(f->qryFuncionario.IsEmpty());
  ASSERT_EQ(f->qryFuncObjCusto.RecordCount(), 4);
  f->qryFuncObjCusto.Locate("CODIGO_OBJETO_CUSTO", db::Value(53));
  // Classification 1.01.001 is on the third level, so its description is shown after 3 x 4 = 12
  // blanks. The stored description has none.
  EXPECT_EQ(f->qryFuncObjCusto.FieldByName("DESCRICAO").AsString(), std::string(12, ' ') + "Sala de cortes")
      << "four blanks per level";
  // A click on a new record saves the record first, so that the row refers to a stored key.
  f->qryFuncionario.Insert();
  F("CODIGO_EMPRESA").SetAsInteger(1);
  // The three steps stand for a click on the box: the row goes into edit, the column changes and
  // PermitidoAlterado stores it. Without the last call nothing would reach the table.
  f->qryFuncObjCusto.Edit();
  f->qryFuncObjCusto.FieldByName("PERMITIDO").SetAsInteger(1);
  f->PermitidoAlterado();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 10"), 1);
  EXPECT_EQ(Valor("SELECT O.CODIGO_OBJETO_CUSTO FROM TALVO_GER.OBJETO_CUSTO_FUNCIONARIO O JOIN TALVO_RH.FUNCIONARIO F"
                  " ON F.CODIGO_FUNCIONARIO = O.CODIGO_FUNCIONARIO WHERE F.ID_ENTIDADE = 10"),
            "53");
  // Select all on a filtered grid permits only the shown rows; invert, then none.
  f->cxGrid1->SetFilter([](const ui::GridRecord& r) { return r.Value("CLASSIFICACAO").AsString().rfind("1", 0) == 0; });
  f->b_SelecionarTodos->Click();
  auto permitidos = [this] {
    std::string r;
    auto q = session_->Prepare("SELECT CODIGO_OBJETO_CUSTO FROM TALVO_GER.OBJETO_CUSTO_FUNCIONARIO ORDER BY 1");
    while (q.Step()) r += (r.empty() ? "" : ",") + q.Column(0).AsString();
    return r;
  };
  // Object 53 was already permitted by the click above and appears once, so selecting all doesn't
  // add a second row for it.
  EXPECT_EQ(permitidos(), "51,52,53");
  f->cxGrid1->SetFilter(nullptr);
  // With the filter gone the inversion reaches all four rows: the three permitted ones are dropped
  // and 54, the one left out, is added.
  f->b_InverterSelecao->Click();
  EXPECT_EQ(permitidos(), "54");
  f->b_DesmarcarTodos->Click();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_GER.OBJETO_CUSTO_FUNCIONARIO"), 0);
}

// Both dialogs are exercised the same way: the first pass stores a line, the second tries the same
// line again, is told that it exists and leaves without storing. The row count of one in each
// table is what proves it.
TEST_F(Funcionario, CompanyAndSubordinateDialogsRefuseARepeatedLine) {
  Novo(10, 1);
  Novo(11, 1);
  const double chefe = Conta("SELECT CODIGO_FUNCIONARIO FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 10");
  Abre(10);
  // A company line, then the same company again.
  int vezes = 0;
  // Stands in for the user while the dialog is open. It captures the test's locals by reference,
  // which is sound because the clicks that open the dialog happen inside this test.
  dialogs->On("TF_Entidade2_Funcionario_Empresa", [&](ui::Form& form) {
    auto& e = dynamic_cast<TF_Entidade2_Funcionario_Empresa&>(form);
    e.qryEmpresa.FieldByName("CODIGO_EMPRESA").SetAsInteger(2);
    e.dbeEmpresaExit(e.dbeEmpresa);
    EXPECT_EQ(e.lbEmpresa->Caption(), "TALVO AGRO");
    ++vezes;
    if (vezes == 2) {
      // On the second pass two boxes are queued in the order they appear: the notice about the
      // repeated company, raised by the save button, and then the question about unsaved data, as
      // the refused line is still pending. Answering No drops it.
      messages->ExpectBox("Esta empresa já está cadastrada.", "Mensagem");
      messages->ExpectBox("Deseja gravar os dados?", "Mensagem", ui::IDNO);
    }
    e.B_Grava->Click();
    return vezes == 2 ? ui::mrCancel : ui::mrOk;
  });
  f->sbAddEmpresa->Click();
  EXPECT_EQ(f->qryFuncEmpresa.RecordCount(), 1);
  EXPECT_EQ(f->qryFuncEmpresa.FieldByName("RAZAO_SOCIAL").AsString(), "TALVO AGRO");
  f->sbAddEmpresa->Click();
  messages->VerifyDone();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_RH.FUNCIONARIO_EMPRESA"), 1);
  // A subordinate, then the same one again; a new line starts without approval.
  const double subordinado = Conta("SELECT CODIGO_FUNCIONARIO FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 11");
  vezes = 0;
  dialogs->On("TF_Entidade2_Funcionario_Subordinado", [&](ui::Form& form) {
    auto& s = dynamic_cast<TF_Entidade2_Funcionario_Subordinado&>(form);
    EXPECT_EQ(s.qrySubordinado.FieldByName("APROVACAO_TITULO").AsString(), "0");
    s.qrySubordinado.FieldByName("CODIGO_SUBORDINADO").SetAsFloat(subordinado);
    ++vezes;
    if (vezes == 2) {
      messages->ExpectBox("Este subordinado já está cadastrado.", "Mensagem");
      messages->ExpectBox("Deseja gravar os dados?", "Mensagem", ui::IDNO);
    }
    s.B_Grava->Click();
    return vezes == 2 ? ui::mrCancel : ui::mrOk;
  });
  f->sbAddSubordinado->Click();
  f->sbAddSubordinado->Click();
  messages->VerifyDone();
  // The key was kept as a double, and std::to_string of a double would write 10.000000, so it is
  // turned back into an integer before it goes into the statement.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_RH.FUNCIONARIO_SUBORDINADO WHERE CODIGO_FUNCIONARIO = " +
                  std::to_string(static_cast<int64_t>(chefe))),
            1);
  ASSERT_EQ(f->qryFuncSubordinado.RecordCount(), 1);
  EXPECT_EQ(f->qryFuncSubordinado.FieldByName("NOME").AsString(), "JOSE PEREIRA");
}

TEST_F(Funcionario, AnAddedCompanyOnAnEmptyScreenAsksForTheCompanyFirst) {
  Abre(10);
  messages->ExpectBox("Preencha o campo código da empresa.", "Campo não preenchido!");
  // The lines of this grid hang on a stored employee record, and a record can't be stored without
  // a company. The click therefore stops with the message before any row is written.
  f->sbAddEmpresa->Click();
  messages->VerifyDone();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_RH.FUNCIONARIO"), 1) << "only the fixture's operator";
}

TEST_F(Funcionario, PermissionsTabOnlyForAnAdministratorAndEveryBoxBoundToItsColumn) {
  Novo(10, 1);
  Fecha();
  // Without the role the tab stays hidden, and the rights are written back as read.
  Sql("UPDATE TALVO_RH.FUNCIONARIO SET PERMITE_GERAR_ROM_TELA_PEDIDO = 0, LIBERAR_VENDA = 1 WHERE ID_ENTIDADE = 10");
  Abre(10);
  EXPECT_FALSE(f->tbsPermissoes->TabVisible());
  F("CODIGO_FUNCAO").SetAsInteger(1);
  f->GravaFuncionario();
  EXPECT_EQ(Valor("SELECT PERMITE_GERAR_ROM_TELA_PEDIDO || '-' || LIBERAR_VENDA FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 10"),
            "0-1");
  Fecha();
  session_->CreateRole("talvo_admin", "pw");
  session_->GrantRole("talvo_admin", "operador");
  // The form is opened again after the role is granted, so the visibility of the tab is worked out
  // for an administrator.
  Abre(10);
  EXPECT_TRUE(f->tbsPermissoes->TabVisible());
  EXPECT_FALSE(f->TabSheet9->TabVisible()) << "the payroll permissions never show";
  // Every box writes its own column and only it.
  ASSERT_EQ(f->caixasPermissao.size(), 137u) << "every box of the ten sub-tabs";
  for (const auto& c : f->caixasPermissao) {
    SCOPED_TRACE(c.nome);
    const bool texto = c.caixa->ValueChecked != "1";
    ASSERT_NE(c.caixa->Field(), nullptr);
    // Flips whatever state the box has, so the check means something for rights that start on as
    // well as off. The expected text comes from the box itself, because some boxes store letters
    // and not 1 and 0.
    c.caixa->SetChecked(!c.caixa->Checked());
    const std::string esperado = c.caixa->Checked() ? c.caixa->ValueChecked : c.caixa->ValueUnchecked;
    EXPECT_EQ(F(c.coluna).AsString(), esperado) << (texto ? "text values" : "");
  }
}

TEST_F(Funcionario, PermissionRulesAndCaptionsByActivityBranch) {
  session_->CreateRole("talvo_admin", "pw");
  session_->GrantRole("talvo_admin", "operador");
  Novo(10, 1);
  Fecha();
  Abre(10);
  // approval mode: ticked on 'N' selects Visto; unticked and saved stores 'N'
  EXPECT_EQ(F("APROVACAO_MODO").AsString(), "N");
  f->Caixa("DBCheckBox11")->SetChecked(true);
  EXPECT_EQ(F("APROVACAO_MODO").AsString(), "V");
  // The form is not on screen here, and a control in a hidden form doesn't count as visible, so
  // the visibility is demanded only when the form itself is shown.
  EXPECT_TRUE(f->DezeziDBRadioGroup1->Visible() || !f->isVisible());
  f->Caixa("DBCheckBox11")->SetChecked(false);
  f->GravaFuncionario();
  EXPECT_EQ(Valor("SELECT APROVACAO_MODO FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 10"), "N");
  Fecha();
  // commission: unticking sets the mode to 2 ("Ambos")
  Sql("UPDATE TALVO_RH.FUNCIONARIO SET PERMITE_VISUALIZAR_COMISSAO = 1, MODO_ALTERACAO_COMISSAO = 0");
  Abre(10);
  // Starts from mode 0 with the box ticked, both set by the statement above, so the 2 that follows
  // can only come from the unticking.
  f->Caixa("DBCheckBox38")->SetChecked(false);
  EXPECT_EQ(F("MODO_ALTERACAO_COMISSAO").AsInteger(), 2);
  // a master's click unticks its dependent
  F("ALTERAR_DISTRIBUICAO").SetAsInteger(1);
  // The dependent flag was set to 1 just before. Ticking its master resets it to 0, so the right
  // must be given on purpose afterwards; the dependent box is then enabled for that.
  f->Caixa("DBCheckBox98")->SetChecked(true);
  EXPECT_EQ(F("ALTERAR_DISTRIBUICAO").AsInteger(), 0);
  EXPECT_TRUE(f->Caixa("DBCheckBox37")->Enabled());
  // the budget payment box reads its column
  Fecha();
  Sql("UPDATE TALVO_RH.FUNCIONARIO SET APROVACAO_ORCAMENTO = 'V'");
  Abre(10);
  EXPECT_TRUE(f->CheckBox1->Checked());
  // the order approval's captions by the company's activity branch
  EXPECT_TRUE(f->RB_Aprova_Pedido->isVisibleTo(f->RB_Aprova_Pedido->parentWidget()));
  EXPECT_FALSE(f->RB_Aprova_Pedido_AGR->isVisibleTo(f->RB_Aprova_Pedido_AGR->parentWidget()));
  Fecha();
  // Changes the current company of the session. The employee record still belongs to company 1, so
  // the captions follow the company the user works in and not that of the record.
  Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(2); END;");
  Abre(10);
  EXPECT_TRUE(f->RB_Aprova_Pedido_AGR->isVisibleTo(f->RB_Aprova_Pedido_AGR->parentWidget()));
  EXPECT_FALSE(f->RB_Aprova_Pedido->isVisibleTo(f->RB_Aprova_Pedido->parentWidget()));
}

TEST_F(Funcionario, ADismissedRecordIsReadOnlyAndClosesWithoutAsking) {
  // Written straight to the table because the record must be dismissed from the moment the form
  // opens.
  Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE, TIPO, CODIGO_EMPRESA,"
      " DATA_DEMISSAO, SITUACAO, CODIGO_RE) VALUES (10, 10, 'MARIA DAS DORES', 10, 'PR', 1, SYSDATE, 'D', 10)");
  Abre(10);
  EXPECT_FALSE(f->qryFuncionario.IsEmpty());
  EXPECT_FALSE(f->dbeObjCusto->Enabled());
  EXPECT_TRUE(f->B_Sair->Enabled());
  bool pode = true;
  // The handler reports through the second argument, which starts as true. With no message
  // expected and VerifyDone after it, closing must leave the flag alone and ask nothing.
  f->FormCloseQuery(f, pode);
  EXPECT_TRUE(pode);
  messages->VerifyDone();
}

// The per-company list appears first only when the payroll module is on and the entity already has
// a record. With the module off, or with no record to list, the employee form opens directly,
// filled in the first case and empty in the second.
TEST_F(Funcionario, TheEntityDetailOpensTheFormDirectlyOrThroughThePerCompanyList) {
  Papel(10, 7);
  struct Caso {
    int folha;
    bool registro;
    std::string primeiro;
  };
  for (const Caso& c : {Caso{0, true, "TF_Entidade2_Funcionario"}, Caso{1, false, "TF_Entidade2_Funcionario"},
                        Caso{1, true, "TF_Entidade2_Detalhe_Funcionario_Empresa"}}) {
    // Shows both switches in one number on failure: 1 is payroll off with a record, 10 payroll on
    // without one, 11 payroll on with one.
    SCOPED_TRACE(c.folha * 10 + c.registro);
    Config("UTILIZA_FOLHA_PAGAMENTO = " + std::to_string(c.folha));
    Sql("DELETE FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 10");
    if (c.registro)
      Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE, TIPO, CODIGO_EMPRESA,"
          " CODIGO_RE, SITUACAO) VALUES (10, 10, 'MARIA DAS DORES', 10, 'PR', 1, 10, 'A')");
    Abre(10, false);
    // Abre is used here just for the entity detail it prepares. Its employee form is dropped, so
    // that the one examined is the form opened by the detail's own button.
    ui::Free(f);
    f = nullptr;
    d->SelecionaTipo(teFuncionario);
    std::string aberto;
    dialogs->On("TF_Entidade2_Funcionario", [&](ui::Form& form) {
      auto& e = dynamic_cast<TF_Entidade2_Funcionario&>(form);
      // Keeps the first form that opens. Either handler may run, and the later ones must not
      // overwrite the name.
      if (aberto.empty()) aberto = "TF_Entidade2_Funcionario";
      EXPECT_EQ(e.qryFuncionario.IsEmpty(), !c.registro);
      // Leaves nothing pending in the dataset, so closing the form has no unsaved data to ask
      // about.
      e.qryFuncionario.Cancel();
      return ui::mrCancel;
    });
    dialogs->On("TF_Entidade2_Detalhe_Funcionario_Empresa", [&](ui::Form& form) {
      if (aberto.empty()) aberto = "TF_Entidade2_Detalhe_Funcionario_Empresa";
      EXPECT_EQ(dynamic_cast<TF_Entidade2_Detalhe_Funcionario_Empresa&>(form).MainTable.RecordCount(), 1);
      return ui::mrCancel;
    });
    d->bbEditTipoEntidade->Click();
    messages->VerifyDone();
    EXPECT_EQ(aberto, c.primeiro);
    Fecha();
  }
}

TEST_F(Funcionario, ThePerCompanyListNewChangeAndDelete) {
  Novo(10, 1);
  // Frees the employee form and keeps the entity detail, because the list opens employee forms of
  // its own during the test.
  ui::Free(f);
  f = nullptr;
  auto* l = app->CreateForm<TF_Entidade2_Detalhe_Funcionario_Empresa>();
  l->Abre(10);
  l->DoShowing();
  EXPECT_EQ(l->Caption(), "Funcionário: 10 - MARIA DAS DORES");
  // "Novo": the form opens empty for the same entity; the company saved there is listed after.
  dialogs->On("TF_Entidade2_Funcionario", [&](ui::Form& form) {
    auto& e = dynamic_cast<TF_Entidade2_Funcionario&>(form);
    EXPECT_TRUE(e.qryFuncionario.IsEmpty());
    EXPECT_TRUE(e.dbeEmpresa->Enabled());
    e.Edita();
    e.F("CODIGO_EMPRESA").SetAsInteger(2);
    e.dbeEmpresaExit(e.dbeEmpresa);
    e.B_Grava->Click();
    return ui::mrOk;
  });
  l->B_Novo->Click();
  ASSERT_EQ(l->MainTable.RecordCount(), 2);
  // "Altera": the line's company record, in edit.
  ASSERT_TRUE(l->MainTable.Locate("CODIGO_EMPRESA", db::Value(2)));
  dialogs->On("TF_Entidade2_Funcionario", [&](ui::Form& form) {
    auto& e = dynamic_cast<TF_Entidade2_Funcionario&>(form);
    EXPECT_EQ(e.F("CODIGO_EMPRESA").AsInteger(), 2);
    EXPECT_EQ(e.qryFuncionario.RecordCount(), 1);
    EXPECT_EQ(e.qryFuncionario.State(), db::DataSetState::Edit);
    EXPECT_FALSE(e.dbeEmpresa->Enabled()) << "a stored record keeps its company";
    e.qryFuncionario.Cancel();
    return ui::mrCancel;
  });
  l->B_Altera->Click();
  // "Exclui": No keeps the line, Yes deletes the company's record.
  ASSERT_TRUE(l->MainTable.Locate("CODIGO_EMPRESA", db::Value(2)));
  messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo, ui::mrNo);
  // The answer No is tried first and the table still has both records; the same click with Yes
  // then deletes just the line of company 2, and the list follows.
  l->B_Exclui->Click();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 10"), 2);
  messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  l->B_Exclui->Click();
  messages->VerifyDone();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 10 AND CODIGO_EMPRESA = 2"), 0);
  EXPECT_EQ(l->MainTable.RecordCount(), 1);
  ui::Free(l);
}

// "Dependentes": a dependent added through its dialog with its defaults, the child-only dates
// following the kinship, "Novo" saving the pending one first; one without nationality, civil state
// or state still listed and opened; a deletion asks with the name.
TEST_F(Funcionario, DependentsThroughTheirDialog) {
  Config("UTILIZA_FOLHA_PAGAMENTO = 1");
  Sql("INSERT INTO TALVO_RH.NACIONALIDADE (ID_NACIONALIDADE, CODIGO_NACIONALIDADE, DESCRICAO) VALUES (5, 10, 'BRASILEIRA')");
  Sql("INSERT INTO TALVO_RH.ESTADO_CIVIL (ID_ESTADO_CIVIL, CODIGO_ESTADO_CIVIL, DESCRICAO) VALUES (7, 1, 'SOLTEIRO')");
  Sql("INSERT INTO TALVO_MAT.ESTADO (UF, NOME) SELECT 'MS', 'Mato Grosso do Sul' FROM DUAL"
      " WHERE NOT EXISTS (SELECT 1 FROM TALVO_MAT.ESTADO WHERE UF = 'MS')");
  Novo(10, 1);
  const std::string registro = Valor("SELECT CODIGO_FUNCIONARIO FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 10");
  Abre(10);
  std::string depois;
  // Enters two dependents in one opening of the dialog. Ana is complete and saved by "Novo"; Pedro
  // has an unknown nationality and no civil state or state, and is saved by the save button. The
  // checks after the click compare the two rows stored.
  dialogs->On("TF_Entidade2_Funcionario_Dependente", [&](ui::Form& form) {
    auto& dlg = dynamic_cast<TF_Entidade2_Funcionario_Dependente&>(form);
    db::Query& q = dlg.qryFuncDependente;
    auto c = [&q](const char* n) -> db::Field& { return q.FieldByName(n); };
    EXPECT_EQ(q.State(), db::DataSetState::Insert);
    EXPECT_EQ(c("CODIGO_FUNCIONARIO").AsString(), registro);
    EXPECT_FALSE(c("ID_DEPENDENTE").IsNull());
    // The five defaults joined into one string: kinship 1, sex F, and 0 for family allowance,
    // income tax and health plan.
    EXPECT_EQ(c("GRAU_PARENTESCO").AsString() + c("SEXO").AsString() + c("DEPENDE_SALARIO_FAMILIA").AsString() +
                  c("DEPENDE_IMPOSTO_RENDA").AsString() + c("DEPENDE_PLANO_SAUDE").AsString(),
              "1F000");
    c("NOME").SetAsString("ANA DAS DORES");
    c("CODIGO_NACIONALIDADE").SetAsInteger(10);
    // Runs the lookup by hand after the code is set. Code 10 finds the nationality with id 5 and
    // code 1 the civil state with id 7; the row stored later is checked for these ids, not for the
    // codes typed.
    dlg.DBEdit35->OnExit(dlg.DBEdit35);
    c("CODIGO_ESTADO_CIVIL").SetAsInteger(1);
    dlg.DBEdit5->OnExit(dlg.DBEdit5);
    c("UF").SetAsString("MS");
    dlg.DBEdit7->OnExit(dlg.DBEdit7);
    EXPECT_EQ(c("DESCRICAO_NACIONALIDADE").AsString() + "|" + c("DESCRICAO_ESTADO_CIVIL").AsString() + "|" +
                  c("NOME_ESTADO").AsString(),
              "BRASILEIRA|SOLTEIRO|Mato Grosso do Sul");
    // Every kinship but "Filho(a)" clears and locks the school and vaccination dates.
    for (int i = 0; i < 9; ++i) {
      // Selecting the item that is already selected changes nothing, so the handler for "Filho(a)"
      // wouldn't run. Going to item 1 first makes item 0 a real change.
      if (i == 0) dlg.rgGrauParentesco->SetItemIndex(1);  // a change, so "Filho(a)" is clicked
      // A date is put in before each choice, so that an empty date afterwards proves this choice
      // cleared it. The stored kinship is the item's index plus one: item 0 is 1 and item 8 is 9.
      c("DATA_FREQUENCIA_ESCOLAR").SetAsDateTime(db::EncodeDate(2024, 3, 1));
      dlg.rgGrauParentesco->SetItemIndex(i);
      EXPECT_EQ(c("GRAU_PARENTESCO").AsInteger(), i + 1);
      EXPECT_EQ(dlg.edtFrequenciaEscolar->Enabled(), i == 0) << i;
      EXPECT_EQ(dlg.edtUltimaVacinacao->Enabled(), i == 0) << i;
      EXPECT_EQ(c("DATA_FREQUENCIA_ESCOLAR").IsNull(), i != 0) << i;
    }
    // The loop ends on the last kinship; this brings Ana back to 1 before she is saved.
    dlg.rgGrauParentesco->SetItemIndex(0);
    // "Novo" saves the pending dependent, then starts the next.
    const double primeiro = c("ID_DEPENDENTE").AsFloat();
    dlg.B_Novo->Click();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_RH.DEPENDENTE"), 1);
    EXPECT_EQ(q.State(), db::DataSetState::Insert);
    EXPECT_NE(c("ID_DEPENDENTE").AsFloat(), primeiro);
    // The spouse with an unknown nationality code and no civil state or state.
    c("NOME").SetAsString("PEDRO PEREIRA");
    c("CODIGO_NACIONALIDADE").SetAsInteger(99);
    // Item 3 stores kinship 4, the value the query for Pedro looks for below.
    dlg.rgGrauParentesco->SetItemIndex(3);
    depois = c("ID_DEPENDENTE").AsString();
    dlg.B_Grava->Click();
    return ui::mrOk;
  });
  f->SpeedButton21->Click();
  // Only Ana has a nationality id, so the condition picks her row. Pedro's code 99 matched
  // nothing, and his row must be stored with an empty id and not be refused.
  EXPECT_EQ(Valor("SELECT NOME || '|' || ID_NACIONALIDADE || '|' || ID_ESTADO_CIVIL || '|' || UF || '|' || GRAU_PARENTESCO"
                  " FROM TALVO_RH.DEPENDENTE WHERE ID_NACIONALIDADE IS NOT NULL"),
            "ANA DAS DORES|5|7|MS|1");
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_RH.DEPENDENTE WHERE NOME = 'PEDRO PEREIRA' AND ID_NACIONALIDADE IS NULL"
                  " AND ID_ESTADO_CIVIL IS NULL AND GRAU_PARENTESCO = 4"),
            1);
  // Both listed, the list on the one saved last.
  EXPECT_EQ(f->qryFuncDependente.RecordCount(), 2);
  EXPECT_EQ(f->qryFuncDependente.FieldByName("ID_DEPENDENTE").AsString(), depois);

  // The spouse opens for change; closing after a look still asks, as the row is in edit.
  dialogs->On("TF_Entidade2_Funcionario_Dependente", [&](ui::Form& form) {
    auto& dlg = dynamic_cast<TF_Entidade2_Funcionario_Dependente&>(form);
    EXPECT_EQ(dlg.qryFuncDependente.State(), db::DataSetState::Edit);
    EXPECT_EQ(dlg.qryFuncDependente.FieldByName("NOME").AsString(), "PEDRO PEREIRA");
    EXPECT_FALSE(dlg.edtFrequenciaEscolar->Enabled());
    // Queued inside the handler because the question comes when the dialog closes, after the
    // handler has answered with cancel. Nothing was typed; being in edit is enough to be asked.
    messages->ExpectBox("Deseja gravar os dados?", "Mensagem", ui::IDNO);
    return ui::mrCancel;
  });
  f->SpeedButton23->Click();
  messages->VerifyDone();
  EXPECT_EQ(dialogs->Count("TF_Entidade2_Funcionario_Dependente"), 2);

  // The list still stands on Pedro from the opening before, and the question carries his name, so
  // the clerk can see which line goes.
  messages->ExpectBox("Deseja excluir esta linha (PEDRO PEREIRA)?", "Mensagem", ui::IDYES);
  f->SpeedButton22->Click();
  messages->VerifyDone();
  EXPECT_EQ(f->qryFuncDependente.RecordCount(), 1);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_RH.DEPENDENTE"), 1);
}

// "Arquivos Digitais": the files are the person's (every staff record of the entity lists them),
// sized in KB below one megabyte and in MB from it, refused on a record without company, opened
// from the temporary folder under the stored name's file part only, deleted after the question.
TEST_F(Funcionario, DigitalFilesAreThePersonsAndOpenFromTheTemporaryFolder) {
  Config("UTILIZA_FOLHA_PAGAMENTO = 1");
  int escolhas = 0;
  std::string escolhido;
  // Replaces the file dialog by a lambda that counts the calls and returns the path in escolhido.
  // It refers to locals of this test, so the earlier hook must be back before they matter
  // elsewhere; TearDown sees to that.
  EscolheArquivo() = [&](const std::string&) {
    ++escolhas;
    return escolhido;
  };
  Abre(10);
  messages->ExpectDlg("A Empresa deve ser selecionada", ui::mtWarning, ui::mbOK);
  EXPECT_THROW(f->B_AdicionaArquivoClick(f->B_AdicionaArquivo), ui::EAbort);
  messages->VerifyDone();
  EXPECT_EQ(escolhas, 0) << "refused before the file dialog";
  // Rolls back, so the empty form leaves nothing behind for the records saved next.
  Fecha(false);

  Novo(10, 1);
  Novo(10, 2);
  Abre(10, false);
  f->AbreQuery(10, 0, 1);
  f->DoShowing();
  // The two sizes sit on both sides of one megabyte. 1048575 / 1024 is 1023.999, which rounds to
  // 1,024.00 KB but stays in KB, since the unit is chosen by the bytes; one byte more gives 1.00
  // MB.
  for (auto [nome, tamanho] : {std::pair{"contrato.pdf", 1048575}, std::pair{"exame.pdf", 1048576}}) {
    escolhido = Arquivo(nome, QByteArray(tamanho, 'x'));
    f->B_AdicionaArquivo->Click();
  }
  escolhido = "/nao/existe.pdf";
  f->B_AdicionaArquivo->Click();  // ignored without a word
  // Puts the grid's rows in one string of name=size pairs. It walks the dataset to its end, so the
  // current row has moved afterwards, and code that needs a certain row must go there again.
  auto lista = [this] {
    std::string t;
    for (f->Q_Arquivo.First(); !f->Q_Arquivo.Eof(); f->Q_Arquivo.Next())
      t += f->Q_Arquivo.FieldByName("DESCRICAO").AsString() + "=" +
           QString::fromStdString(f->Q_Arquivo.FieldByName("TAMANHO").AsString()).trimmed().toStdString() + ";";
    return t;
  };
  EXPECT_EQ(lista(), "contrato.pdf=1,024.00 KB;exame.pdf=1.00 MB;");
  // One file is added per click with a path that exists, and both rows carry 10, the person's
  // code, though the person has a record in each of two companies.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_RH.FUNCIONARIO_ARQUIVO WHERE ID_FUNCIONARIO = 10"), 2)
      << "filed under the entity's code";
  // The name is drawn as a link (navy, underlined) on the rows not highlighted; the size centred.
  f->Q_Arquivo.Last();
  const ui::CellDrawInfo nome = f->DBGrid2->DrawInfo(0, 0), tamanho = f->DBGrid2->DrawInfo(0, 1);
  EXPECT_TRUE(nome.Underline);
  EXPECT_EQ(nome.FontColor, QColor(0, 0, 128));
  EXPECT_FALSE(tamanho.Underline);
  EXPECT_EQ(f->DBGrid2->Column(1)->Alignment(), Qt::AlignCenter);
  // The company-2 record of the person lists the same files.
  f->AbreQuery(10, 0, 2);
  f->AbreArquivos();
  EXPECT_EQ(lista(), "contrato.pdf=1,024.00 KB;exame.pdf=1.00 MB;");

  // A stored name with folder parts is written inside the temporary folder under its file part.
  Sql("UPDATE TALVO_RH.FUNCIONARIO_ARQUIVO SET DESCRICAO = '../../etc/perfil.txt' WHERE DESCRICAO = 'contrato.pdf'");
  f->AbreArquivos();
  auto shell = std::make_shared<sys::ShellRecorder>();
  // While this object lives, requests to open a file go to the recorder and no program is started.
  // The recorder then tells which path the form asked to open.
  sys::ShellScope escopo(shell);
  f->AbreArquivoDigital();
  ASSERT_EQ(shell->calls.size(), 1u);
  // The path is split with QFileInfo: the name must be the last part of the stored one, the
  // location must be below the temporary folder, and the size shows that the whole content was
  // written, 1048575 bytes as uploaded.
  const QFileInfo aberto(QString::fromStdString(shell->calls[0].target));
  EXPECT_EQ(aberto.fileName().toStdString(), "perfil.txt");
  EXPECT_TRUE(aberto.absoluteFilePath().startsWith(QDir::tempPath())) << shell->calls[0].target;
  EXPECT_EQ(aberto.size(), 1048575);
  std::filesystem::remove_all(aberto.absolutePath().toStdString());

  messages->ExpectDlg("Deseja excluir o arquivo?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  f->B_ExcluiArquivo->Click();
  messages->VerifyDone();
  EXPECT_EQ(f->Q_Arquivo.RecordCount(), 1);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_RH.FUNCIONARIO_ARQUIVO"), 1);
}

// "Demissão": the readmission writes a new record of the dismissed one's entity and company with the
// new-record defaults (TIPO PR among them, so the screen finds it), numbered by the configured mode,
// and shows it; the dismissed record is then listed.
TEST_F(Funcionario, AReadmissionIsANewRecordWithTheDefaultsNumberedByMode) {
  Config("UTILIZA_FOLHA_PAGAMENTO = 1");
  for (const char* modo : {"E", "R", "S"}) {
    SCOPED_TRACE(modo);
    // Empties the table for each mode, the rows of the mode before included, so that the highest
    // number in company 1 is known.
    Sql("DELETE FROM TALVO_RH.FUNCIONARIO");
    Config(std::string("CODIGO_RE_FUNCIONARIO = '") + modo + "'");
    // The dismissed record has number 7, and the other person's record right after it has 41.
    // Under R the readmission must therefore get 42, one above the company's highest, and not 8.
    Demitido(10, 10, 1, 7, "31/05/2024", "10/01/2024");
    Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, ID_ENTIDADE, TIPO, CODIGO_EMPRESA, CODIGO_RE)"
        " VALUES (500, 500, 11, 'PR', 1, 41)");
    Abre(10);
    ASSERT_EQ(F("CODIGO_FUNCIONARIO").AsInteger(), 10);
    EXPECT_TRUE(f->sbReadimitirFuncionario->Enabled()) << "a dismissed record is readmitted";
    EXPECT_FALSE(f->dbeObjCusto->Enabled()) << "a dismissed record is read only";
    EXPECT_FALSE(f->cbPrimeiroPeriodo->Enabled()) << "its lists too";
    f->sbReadimitirFuncionario->Click();
    messages->VerifyDone();
    // The screen shows the new record, empty of admission data and open for typing.
    const int64_t chave = F("CODIGO_FUNCIONARIO").AsInteger();
    EXPECT_GE(chave, 1000) << "a new key from the entity sequence";
    EXPECT_TRUE(F("DATA_DEMISSAO").IsNull());
    EXPECT_TRUE(F("DATA_ADMISSAO").IsNull());
    EXPECT_EQ(f->qryFuncionario.State(), db::DataSetState::Edit);
    EXPECT_TRUE(f->dbeObjCusto->Enabled());
    EXPECT_FALSE(f->sbReadimitirFuncionario->Enabled());
    // The new record is already stored by the readmission, so there is nothing to save until a
    // field changes. Setting the bank code is that change.
    EXPECT_FALSE(f->B_Grava->Enabled()) << "until the first change";
    F("CODIGO_BANCO").SetAsInteger(1);
    EXPECT_TRUE(f->B_Grava->Enabled());
    // The dismissed record must now appear as history of the new one. Before the readmission it
    // was the current record itself.
    ASSERT_EQ(f->Q_RegistroDemissoes.RecordCount(), 1);
    EXPECT_EQ(f->Q_RegistroDemissoes.FieldByName("CODIGO_FUNCIONARIO").AsInteger(), 10);
    const std::string onde = " FROM TALVO_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = " + std::to_string(chave);
    const int64_t re = Conta("SELECT CODIGO_RE" + onde);
    if (std::string(modo) == "E") { EXPECT_EQ(re, chave); }
    if (std::string(modo) == "R") { EXPECT_EQ(re, 42) << "the company's highest number plus 1"; }
    // No exact value is expected for S, because the number comes from a counter that earlier draws
    // have moved; it just has to be there.
    if (std::string(modo) == "S") { EXPECT_GT(re, 0); }
    EXPECT_EQ(Conta("SELECT COUNT(*)" + onde +
                    " AND ID_ENTIDADE = 10 AND CODIGO_EMPRESA = 1 AND TIPO = 'PR' AND SITUACAO = 'A' AND SEXO = 'M'"
                    " AND NOME = 'MARIA DAS DORES' AND DIAS_PRIMEIRO_PERIODO = 30 AND MODO_ALTERACAO_COMISSAO = 2"
                    " AND PERMITE_INF_QTDE_GANCHOS_ROMAN = 1 AND LIBERAR_VENDA = 0 AND TIPO_CONTA = 'S'"),
              1)
        << "the new-record defaults, not a bare row";
    Fecha();
  }
}

TEST_F(Funcionario, AFailedReadmissionWritesNothingAndSaysSo) {
  Config("UTILIZA_FOLHA_PAGAMENTO = 1");
  Config("CODIGO_RE_FUNCIONARIO = 'E'");
  Demitido(10, 10, 1, 7, "31/05/2024", "10/01/2024");
  Abre(10);
  // The insert fails (the record's statement points at no table).
  f->usqlFuncionario.InsertSQL.SetText("INSERT INTO TALVO_RH.NAO_EXISTE (X) VALUES (1)");
  messages->ExpectDlg("Não foi possível readimitir o funcionário!", ui::mtError, ui::mbOK);
  f->sbReadimitirFuncionario->Click();
  messages->VerifyDone();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 10"), 1);
  // The form had already left the dismissed record for the new one when the insert failed, so it
  // has to go back to key 10, with the company edit locked as for any stored record.
  EXPECT_EQ(F("CODIGO_FUNCIONARIO").AsInteger(), 10) << "the dismissed record shown again";
  EXPECT_FALSE(f->dbeEmpresa->Enabled());
}

// A person keeps one active record a company: readmitting a dismissed record beside an active one
// (another desk readmitted first) is refused with its reason, and nothing is written.
TEST_F(Funcionario, AReadmissionOverAnActiveRecordOfTheCompanyIsRefused) {
  Config("UTILIZA_FOLHA_PAGAMENTO = 1");
  Config("CODIGO_RE_FUNCIONARIO = 'E'");
  Demitido(10, 10, 1, 7, "31/05/2024", "10/01/2024");
  Abre(10);
  ASSERT_TRUE(f->sbReadimitirFuncionario->Enabled());
  // Inserted after the form opened, so the button is still enabled from the older state. The
  // refusal must come from reading the table at the click. The row has no dismissal date, which
  // makes it the active one.
  Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, ID_ENTIDADE, TIPO, CODIGO_EMPRESA, CODIGO_RE)"
      " VALUES (500, 500, 10, 'PR', 1, 41)");
  if (session_->InTransaction()) session_->Commit();  // the other desk's work is committed
  messages->ExpectDlg("Não foi possível readimitir o funcionário: ele já possui um registro ativo nesta empresa!",
                      ui::mtError, ui::mbOK);
  f->sbReadimitirFuncionario->Click();
  messages->VerifyDone();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 10"), 2);
}

// The dismissal list: every other dismissed record of the entity (two of one day included), one shown
// read-only by "Exibir Detalhes" after the current record is saved, and the way back to the main
// record through the per-company list or without it.
TEST_F(Funcionario, TheDismissalListShowsAnEarlierRecordAndReturns) {
  // Sets up one active record and two dismissals with the same date, 1001 in company 1 and 1002 in
  // company 2. The equal dates matter: a list built around the date alone could lose one of them.
  Config("UTILIZA_FOLHA_PAGAMENTO = 1");
  Novo(10, 1);
  const int64_t atual = F("CODIGO_FUNCIONARIO").AsInteger();
  Fecha();
  Demitido(1001, 10, 1, 3, "31/05/2024", "10/01/2024");
  Demitido(1002, 10, 2, 4, "31/05/2024", "01/02/2024");
  Abre(10);
  ASSERT_EQ(F("CODIGO_FUNCIONARIO").AsInteger(), atual);
  EXPECT_EQ(f->Q_RegistroDemissoes.RecordCount(), 2) << "both dismissals of the same day";
  EXPECT_TRUE(f->SpeedButton1->Enabled());
  EXPECT_FALSE(f->sbReadimitirFuncionario->Enabled()) << "the current record is not dismissed";
  f->PageControl1->SetActivePage(f->tbsFolhaPagamento);
  // The tab change switches on the controls of an editable record as a group. The readmission
  // button must keep its own rule through that, as the record shown isn't dismissed.
  f->PageControl1Change(f->PageControl1);
  EXPECT_FALSE(f->sbReadimitirFuncionario->Enabled()) << "not even after the general enabling of a tab change";

  // A refused save keeps the current record on screen.
  ASSERT_TRUE(f->Q_RegistroDemissoes.Locate("CODIGO_FUNCIONARIO", db::Value(1002)));
  // A deficiency without its type is the quickest way to make the save fail. "Exibir Detalhes"
  // saves first, so it must stop there; moving on would lose what was typed.
  F("DEFICIENTE_FISICO").SetAsInteger(1);
  messages->ExpectDlg("Informar o Tipo da Deficiência !", ui::mtInformation, ui::mbOK);
  f->SpeedButton1->Click();
  messages->VerifyDone();
  EXPECT_EQ(F("CODIGO_FUNCIONARIO").AsInteger(), atual);
  EXPECT_FALSE(f->B_Retornar->Visible());

  // Saved, the chosen record is shown read-only and closing asks nothing.
  F("DEFICIENTE_FISICO").SetAsInteger(0);
  // A second change besides the corrected flag, used as proof that the current record was stored
  // before the form moved to the earlier one.
  F("CODIGO_BANCO").SetAsInteger(341);
  ASSERT_TRUE(f->Q_RegistroDemissoes.Locate("CODIGO_FUNCIONARIO", db::Value(1002)));
  f->SpeedButton1->Click();
  messages->VerifyDone();
  EXPECT_EQ(Conta("SELECT CODIGO_BANCO FROM TALVO_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = " + std::to_string(atual)), 341);
  EXPECT_EQ(F("CODIGO_FUNCIONARIO").AsInteger(), 1002);
  EXPECT_TRUE(f->B_Retornar->Visible());
  EXPECT_TRUE(f->B_Retornar->Enabled());
  EXPECT_FALSE(f->dbeObjCusto->Enabled());
  EXPECT_FALSE(f->B_Grava->Enabled());
  // The list leaves out the record on screen. With 1002 shown, 1001 remains; the active record
  // isn't a dismissal and isn't listed either.
  EXPECT_EQ(f->Q_RegistroDemissoes.RecordCount(), 1) << "the other one of the same day";
  bool pode = true;
  f->FormCloseQuery(f, pode);
  EXPECT_TRUE(pode);
  messages->VerifyDone();

  // Back without the per-company list: the entity's first record, the current one.
  f->B_Retornar->Click();
  EXPECT_EQ(F("CODIGO_FUNCIONARIO").AsInteger(), atual);
  EXPECT_FALSE(f->B_Retornar->Visible());
  EXPECT_TRUE(f->dbeObjCusto->Enabled());
  EXPECT_EQ(f->qryFuncionario.State(), db::DataSetState::Edit);
  ui::Free(f);
  f = nullptr;

  // Through the list on company 2 (whose only record is dismissed): back to that company's record.
  auto* l = app->CreateForm<TF_Entidade2_Detalhe_Funcionario_Empresa>();
  l->Abre(10);
  // The list dialog is driven by a handler too, because ShowModal below hands control to it. It
  // opens the employee form from inside, so the two handlers run nested, and the inner one
  // finishes first.
  dialogs->On("TF_Entidade2_Detalhe_Funcionario_Empresa", [&](ui::Form&) {
    EXPECT_TRUE(l->MainTable.Locate("CODIGO_EMPRESA", db::Value(2)));
    l->B_Altera->Click();
    return ui::mrCancel;
  });
  dialogs->On("TF_Entidade2_Funcionario", [&](ui::Form& form) {
    auto& e = dynamic_cast<TF_Entidade2_Funcionario&>(form);
    EXPECT_EQ(e.F("CODIGO_FUNCIONARIO").AsInteger(), 1002);
    EXPECT_TRUE(e.Q_RegistroDemissoes.Locate("CODIGO_FUNCIONARIO", db::Value(1001)));
    // Walks 1002 to 1001 and back. Both belong to entity 10, but the form was opened from the line
    // of company 2, so the way back leads to 1002; the entity's first record would be the active
    // one in company 1.
    e.SpeedButton1->Click();
    EXPECT_EQ(e.F("CODIGO_FUNCIONARIO").AsInteger(), 1001);
    e.B_Retornar->Click();
    EXPECT_EQ(e.F("CODIGO_FUNCIONARIO").AsInteger(), 1002) << "the list's company, not the entity's first record";
    return ui::mrCancel;
  });
  l->ShowModal();
  messages->VerifyDone();
  ui::Free(l);
}

// "Copiar os dados do Funcionário": another record's payroll set-up copied onto the shown one, which
// is read again as stored (its unsaved change dropped); the person's own data stays; an empty or
// unknown origin copies nothing.
TEST_F(Funcionario, ThePayrollSetUpOfAnotherRecordIsCopiedOntoTheShownOne) {
  Config("UTILIZA_FOLHA_PAGAMENTO = 1");
  Novo(11, 1);
  Novo(10, 1);
  const std::string origem = Valor("SELECT CODIGO_FUNCIONARIO FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 11");
  // Gives the origin a set of payroll values and a bank account of its own, 777. The target gets
  // account 123, so it shows at once whether personal data was copied along.
  Sql("UPDATE TALVO_RH.FUNCIONARIO SET ID_CARGO = 4, ID_SINDICATO = 2, CONTRIBUI_SINDICAL = 1, PERCENTUAL_INSALUBRIDADE = 20,"
      " CONTA_BANCARIA = '777' WHERE ID_ENTIDADE = 11");
  Sql("UPDATE TALVO_RH.FUNCIONARIO SET CONTA_BANCARIA = '123' WHERE ID_ENTIDADE = 10");
  // One line for the target's state. NVL turns empty numbers into 0, so the string keeps its shape
  // before and after the copy. The first four values belong to the payroll set-up; the account and
  // the registration number belong to the person.
  const std::string copiados = "SELECT NVL(ID_CARGO, 0) || '|' || NVL(ID_SINDICATO, 0) || '|' || NVL(CONTRIBUI_SINDICAL, 0) ||"
                               " '|' || NVL(PERCENTUAL_INSALUBRIDADE, 0) || '|' || CONTA_BANCARIA || '|' || CODIGO_RE"
                               " FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 10";
  const std::string antes = Valor(copiados);
  Abre(10);
  // Empty and unknown origins leave the record as it is.
  for (const char* texto : {"", "987654"}) {
    f->edtFuncionario->SetText(texto);
    f->btnExecutarCopia->Click();
    EXPECT_EQ(Valor(copiados), antes) << texto;
  }
  f->edtFuncionario->SetText(origem);
  // Leaving the edit looks up the typed key and shows the name, so the clerk can check whose data
  // is about to be copied.
  f->edtFuncionarioExit(f->edtFuncionario);
  EXPECT_EQ(f->lblFuncionario->Caption(), "JOSE PEREIRA");
  F("NUMERO_PIS").SetAsString("120.34567.89-9");  // an unsaved change, dropped by the copy
  f->btnExecutarCopia->Click();
  // The set-up values 4, 2, 1 and 20 came over from the origin, while 123 and the target's own
  // registration number are unchanged.
  EXPECT_EQ(Valor(copiados), "4|2|1|20|123|" + Valor("SELECT CODIGO_RE FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 10"));
  EXPECT_EQ(F("ID_CARGO").AsInteger(), 4) << "the record read again";
  EXPECT_TRUE(F("NUMERO_PIS").IsNull());
}

// Fills the form and its dialogs with plausible data and saves a screenshot of each page. An empty
// result from the saving function fails the test; what the pictures look like is for a person to
// judge.
TEST_F(Funcionario, ReviewPictures) {
  // The administrator role is granted before the form opens, or the permission pages would be
  // hidden and have no pictures.
  session_->CreateRole("talvo_admin", "pw");
  session_->GrantRole("talvo_admin", "operador");
  Config("UTILIZA_FOLHA_PAGAMENTO = 1");
  Sql("INSERT INTO TALVO_RH.FUNCAO (CODIGO_FUNCAO, DESCRICAO) VALUES (12, 'Analista de Faturamento')");
  for (auto [codigo, classificacao, descricao] : {std::tuple{51, "1", "Industria"}, std::tuple{52, "1.01", "Abate"},
                                                  std::tuple{53, "1.01.001", "Sala de cortes"}, std::tuple{54, "2", "Comercial"}})
    session_->ExecuteWith("INSERT INTO TALVO_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, CLASSIFICACAO, ATIVO)"
                          " VALUES (:c, :d, :k, 1)",
                          {{"c", db::Value(codigo)}, {"d", descricao}, {"k", classificacao}});
  Novo(11, 1);
  Novo(10, 1);
  Novo(10, 2);
  Fecha();
  Abre(10, false);
  f->AbreQuery(10, 0, 1);
  f->DoShowing();
  F("CODIGO_OBJETO_CUSTO").SetAsInteger(52);
  f->dbeObjCustoExit(f->dbeObjCusto);
  F("CODIGO_FUNCAO").SetAsInteger(12);
  f->DBECodigoFuncao->OnExit(f->DBECodigoFuncao);
  F("USERNAME").SetAsString("OPERADOR");
  F("REFERENCIA_NUMERICA").SetAsString("120");
  F("NUMERO_PIS").SetAsString("120.34567.89-9");
  F("CNH").SetAsString("04512345678");
  f->GravaFuncionario();
  f->qryFuncionario.Edit();
  f->qryFuncObjCusto.Locate("CODIGO_OBJETO_CUSTO", db::Value(53));
  f->qryFuncObjCusto.Edit();
  f->qryFuncObjCusto.FieldByName("PERMITIDO").SetAsInteger(1);
  f->PermitidoAlterado();
  // The literals 10 and 11 work because an entity's first employee record takes the entity's id as
  // its key. Both people got their first record in company 1 above.
  Sql("INSERT INTO TALVO_RH.FUNCIONARIO_EMPRESA (SEQUENCIAL_FUNCIONARIO_EMPRESA, CODIGO_FUNCIONARIO, CODIGO_EMPRESA)"
      " VALUES (1, 10, 2)");
  Sql("INSERT INTO TALVO_RH.FUNCIONARIO_SUBORDINADO (SEQUENCIAL_SUBORDINADO, CODIGO_FUNCIONARIO, CODIGO_SUBORDINADO)"
      " VALUES (1, 10, 11)");
  // The rows were inserted behind the form's back, so its lists have to be read again to show
  // them.
  f->AtualizaGridEmpresa(1);
  f->AtualizaGridSubordinados(1);
  Sql("INSERT INTO TALVO_RH.DEPENDENTE (ID_DEPENDENTE, CODIGO_FUNCIONARIO, NOME, CPF, GRAU_PARENTESCO, SEXO)"
      " VALUES (1, 10, 'LUCAS DAS DORES', '390.533.447-05', 1, 'M')");
  f->AtualizaGridDependente(1);
  session_->ExecuteWith("INSERT INTO TALVO_RH.FUNCIONARIO_ARQUIVO (ID_FUNCIONARIO_ARQUIVO, ID_FUNCIONARIO, DESCRICAO, ARQUIVO)"
                        " VALUES (1, :e, 'contrato de trabalho.pdf', :a)",
                        {{"e", d->qryEntidade.FieldByName("CODIGO_ENTIDADE").Value()},
                         {"a", db::Value(db::Blob(300000, 0x25))}});
  f->Show();
  // Pending events are processed after each page change and before each picture, so that the
  // layout and painting are done by the time it is taken.
  ui::Application::ProcessMessages();
  for (ui::TabSheet* t : {f->tsGeral, f->tsDocumentos, f->tsEmpresaPermitida, f->tsSubordinados, f->tsObjCusto,
                          f->tbsFolhaPagamento, f->tbsManutencaoInd}) {
    f->PageControl1->SetActivePage(t);
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(f, "TF_Entidade2_Funcionario-" + t->Name()).empty());
  }
  f->PageControl1->SetActivePage(f->tbsFolhaPagamento);
  F("DATA_ADMISSAO").SetAsDateTime(db::EncodeDate(2024, 1, 10));
  F("POSSUI_ADICIONAL_INSALUBRIDADE").SetAsInteger(1);
  F("PERCENTUAL_INSALUBRIDADE").SetAsFloat(20);
  for (ui::TabSheet* t : {f->TabSheet8, f->TabSheet2, f->TabSheet5, f->TabSheet6, f->tsArquivosDigitais}) {
    f->PageControl3->SetActivePage(t);
    f->PageControl3Change(f->PageControl3);
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(f, "TF_Entidade2_Funcionario-Folha-" + t->Name()).empty());
  }
  f->PageControl1->SetActivePage(f->tbsPermissoes);
  for (int i = 0; i < f->PageControl2->PageCount(); ++i) {
    ui::TabSheet* t = f->PageControl2->Page(i);
    // Pages hidden by the form's own rules have nothing to show and are passed over.
    if (!t->TabVisible()) continue;
    f->PageControl2->SetActivePageIndex(i);
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(f, "TF_Entidade2_Funcionario-Permissoes-" + t->Name()).empty());
  }
  dialogs->On("TF_Entidade2_Funcionario_Empresa", [](ui::Form& form) {
    auto& e = dynamic_cast<TF_Entidade2_Funcionario_Empresa&>(form);
    e.qryEmpresa.FieldByName("CODIGO_EMPRESA").SetAsInteger(1);
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(&form, "TF_Entidade2_Funcionario_Empresa").empty());
    // Drops the line typed for the picture, so the dialog closes without the question about
    // unsaved data. The other two dialogs below do the same.
    e.qryEmpresa.Cancel();
    return ui::mrCancel;
  });
  f->sbAddEmpresa->Click();
  dialogs->On("TF_Entidade2_Funcionario_Subordinado", [](ui::Form& form) {
    auto& s = dynamic_cast<TF_Entidade2_Funcionario_Subordinado&>(form);
    s.qrySubordinado.FieldByName("CODIGO_SUBORDINADO").SetAsInteger(11);
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(&form, "TF_Entidade2_Funcionario_Subordinado").empty());
    s.qrySubordinado.Cancel();
    return ui::mrCancel;
  });
  f->sbAddSubordinado->Click();
  EXPECT_EQ(dialogs->Count("TF_Entidade2_Funcionario_Subordinado"), 1);
  dialogs->On("TF_Entidade2_Funcionario_Dependente", [](ui::Form& form) {
    auto& dlg = dynamic_cast<TF_Entidade2_Funcionario_Dependente&>(form);
    form.DoShowing();
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(&form, "TF_Entidade2_Funcionario_Dependente").empty());
    dlg.qryFuncDependente.Cancel();
    return ui::mrCancel;
  });
  f->SpeedButton23->Click();
  EXPECT_EQ(dialogs->Count("TF_Entidade2_Funcionario_Dependente"), 1);
  // "Demissão": the list of an earlier dismissal, then that record shown from it.
  Sql("INSERT INTO TALVO_RH.CAUSA_DEMISSAO (ID_CAUSA_DEMISSAO, CODIGO_CAUSA_DEMISSAO, DESCRICAO) VALUES (1, 11,"
      " 'Dispensa sem justa causa')");
  Sql("INSERT INTO TALVO_RH.TIPO_AVISO (ID_TIPO_AVISO, DESCRICAO) VALUES (1, 'Trabalhado')");
  Sql("INSERT INTO TALVO_RH.CAGED (ID_CAGED, CODIGO_CAGED, DESCRICAO) VALUES (5, 31, 'Dispensa sem justa causa')");
  Demitido(1005, 10, 1, 3, "31/05/2023", "10/01/2022");
  Sql("UPDATE TALVO_RH.FUNCIONARIO SET ID_CAUSA_DEMISSAO = 1, ID_TIPO_AVISO = 1, ID_CAGED_DEMISSAO = 5,"
      " DATA_AVISO_PREVIO = TO_DATE('01/05/2023', 'DD/MM/YYYY') WHERE CODIGO_FUNCIONARIO = 1005");
  // The dismissal was added while the form was open. These two calls read the list again and set
  // its buttons, which normally happens on opening.
  f->AbreRegistroDemissoes();
  f->HabilitaDemissao();
  f->PageControl1->SetActivePage(f->tbsFolhaPagamento);
  f->PageControl3->SetActivePage(f->tsDemissao);
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(f, "TF_Entidade2_Funcionario-Folha-tsDemissao").empty());
  f->SpeedButton1->Click();
  ASSERT_EQ(f->F("CODIGO_FUNCIONARIO").AsInteger(), 1005);
  f->PageControl1->SetActivePage(f->tbsFolhaPagamento);
  f->PageControl3->SetActivePage(f->tsDemissao);
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(f, "TF_Entidade2_Funcionario-Folha-tsDemissao-Detalhes").empty());
  // Ends the edit before the form is freed.
  f->qryFuncionario.Cancel();
  ui::Free(f);
  f = nullptr;
  auto* l = app->CreateForm<TF_Entidade2_Detalhe_Funcionario_Empresa>();
  l->Abre(10);
  l->DoShowing();
  l->Show();
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(l, "TF_Entidade2_Detalhe_Funcionario_Empresa").empty());
  ui::Free(l);
}

// The experience contract on "Admissão": the first period from the admission day, the extension
// after it, 90 days in all.
TEST_F(Funcionario, TheExperienceContractRunsFromTheAdmissionForNinetyDaysInAll) {
  Config("UTILIZA_FOLHA_PAGAMENTO = 1");
  Novo(10, 1);
  // A date as text, or a dash when the field is empty, so that "no extension" can be written in
  // the table like any other result.
  auto dia = [this](const char* c) {
    return F(c).IsNull() ? std::string("-") : db::FormatDateTime("yyyy-mm-dd", F(c).AsDateTime());
  };
  // The first two numbers are typed; the rest is expected. fica is the extension left after the
  // calculation, which may be shorter than the one typed.
  struct Caso {
    int primeiro;
    int prorrogacao;  // -1: empty
    std::string finalPrimeiro;
    int fica;
    std::string inicioProrrogacao, finalProrrogacao;
  };
  // The admission, 10 January 2024, counts as day one, so 30 days end on 8 February. An empty
  // extension is filled with the rest of the 90, here 60, ending on 8 April. After 45 days a typed
  // 60 is cut to 45. After 60 days a typed 10 stays 10, since it fits. A first period of 90 leaves
  // no extension and no dates for it.
  for (const Caso& c : {Caso{30, -1, "2024-02-08", 60, "2024-02-09", "2024-04-08"},
                        Caso{90, -1, "2024-04-08", 0, "-", "-"},
                        Caso{90, 15, "2024-04-08", 0, "-", "-"},
                        Caso{45, 60, "2024-02-23", 45, "2024-02-24", "2024-04-08"},
                        Caso{60, 10, "2024-03-09", 10, "2024-03-10", "2024-03-19"}}) {
    f->Edita();
    F("DATA_ADMISSAO").SetAsDateTime(db::EncodeDate(2024, 1, 10));
    F("DIAS_PRIMEIRO_PERIODO").SetAsInteger(c.primeiro);
    if (c.prorrogacao < 0)
      F("DIAS_PRORROGACAO").Clear();
    else
      F("DIAS_PRORROGACAO").SetAsInteger(c.prorrogacao);
    f->cbPrimeiroPeriodoExit(f->cbPrimeiroPeriodo);
    EXPECT_EQ(dia("DATA_INICIO_EXPERIENCIA"), "2024-01-10") << c.primeiro;
    EXPECT_EQ(dia("DATA_FINAL_EXPERIENCIA"), c.finalPrimeiro) << c.primeiro;
    EXPECT_EQ(F("DIAS_PRORROGACAO").AsInteger(), c.fica) << c.primeiro << "+" << c.prorrogacao;
    EXPECT_EQ(dia("DATA_INICIO_PRORROGACAO"), c.inicioProrrogacao) << c.primeiro << "+" << c.prorrogacao;
    EXPECT_EQ(dia("DATA_FINAL_PRORROGACAO"), c.finalProrrogacao) << c.primeiro << "+" << c.prorrogacao;
  }
  messages->VerifyDone();

  // A first period longer than the contract is refused, on leaving it and on saving.
  const char* longo = "O primeiro período do contrato de experiência não pode passar de 90 dias, que é o prazo total do contrato!";
  F("DIAS_PRIMEIRO_PERIODO").SetAsInteger(91);
  messages->ExpectDlg(longo, ui::mtError, ui::mbOK);
  EXPECT_THROW(f->cbPrimeiroPeriodoExit(f->cbPrimeiroPeriodo), ui::EAbort);
  // This is the end date of the last case, 60 days from 10 January. It stays because the refusal
  // comes before any date is worked out.
  EXPECT_EQ(dia("DATA_FINAL_EXPERIENCIA"), "2024-03-09") << "nothing recalculated";
  messages->ExpectDlg(longo, ui::mtError, ui::mbOK);
  EXPECT_THROW(f->GravaFuncionario(), ui::EAbort);
  // The loop changed the record without saving, so the table still holds the default of 30 from
  // when it was created. The refused save must not have altered it.
  EXPECT_EQ(Valor("SELECT COALESCE(DIAS_PRIMEIRO_PERIODO, 0) FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 10"), "30");
  EXPECT_EQ(f->PageControl3->ActivePage(), f->TabSheet2);
  messages->VerifyDone();
  // Back to the last accepted period, so the dates checked next follow from 60 days and the save
  // at the end can pass.
  F("DIAS_PRIMEIRO_PERIODO").SetAsInteger(60);

  // A cleared admission date touches nothing; a new one fills an empty exam date, an existing one stays.
  F("DATA_ADMISSAO").Clear();
  // The edit's enter and exit handlers are called as a pair around each change, as they would be
  // with the focus moving in and out.
  f->DateEdit1->OnEnter(f->DateEdit1);
  f->DateEdit1Exit(f->DateEdit1);
  EXPECT_EQ(dia("DATA_FINAL_EXPERIENCIA"), "2024-03-09");
  F("DATA_ULTIMO_EXAME").Clear();
  f->DateEdit1->OnEnter(f->DateEdit1);
  F("DATA_ADMISSAO").SetAsDateTime(db::EncodeDate(2024, 3, 1));
  f->DateEdit1Exit(f->DateEdit1);
  EXPECT_EQ(dia("DATA_ULTIMO_EXAME"), "2024-03-01");
  // 60 days counted from 1 March end on 29 April, so the new admission date moves the contract as
  // well as filling the exam date.
  EXPECT_EQ(dia("DATA_FINAL_EXPERIENCIA"), "2024-04-29");
  f->DateEdit1->OnEnter(f->DateEdit1);
  F("DATA_ADMISSAO").SetAsDateTime(db::EncodeDate(2024, 3, 5));
  f->DateEdit1Exit(f->DateEdit1);
  // The exam date was filled by the change before, so it is no longer empty and keeps 1 March
  // although the admission is now 5 March.
  EXPECT_EQ(dia("DATA_ULTIMO_EXAME"), "2024-03-01");
  ASSERT_TRUE(f->GravaFuncionario());
  EXPECT_EQ(Valor("SELECT DIAS_PRIMEIRO_PERIODO || '/' || DIAS_PRORROGACAO FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 10"),
            "60/10");
}

// "Identificação": the payroll codes chosen in their searches, each with its description; the FPAS.
TEST_F(Funcionario, PayrollCodesAreChosenWithTheirDescriptionsAndTheFpasIsTheCompanys) {
  Config("UTILIZA_FOLHA_PAGAMENTO = 1");
  Sql("INSERT INTO TALVO_RH.TIPO_FOLHA (ID_TIPO_FOLHA, DESCRICAO) VALUES (4, 'Mensalista')");
  Sql("INSERT INTO TALVO_RH.CARGO (ID_CARGO, DESCRICAO, NUMERO_CBO) VALUES (7, 'Desossador', '848520')");
  Sql("INSERT INTO TALVO_RH.OCORRENCIA_SEFIP (ID_OCORRENCIA_SEFIP, CODIGO_OCORRENCIA_SEFIP, DESCRICAO) VALUES (3, '05',"
      " 'Exposição a agente nocivo')");
  Sql("INSERT INTO TALVO_RH.CATEGORIA_TRABALHADOR (ID_CATEGORIA_TRABALHADOR, CODIGO_CATEGORIA_TRABALHADOR, DESCRICAO)"
      " VALUES (61, 101, 'Empregado geral')");
  Sql("INSERT INTO TALVO_RH.CAGED (ID_CAGED, CODIGO_CAGED, DESCRICAO) VALUES (90, 10, 'Primeiro emprego')");
  Sql("INSERT INTO TALVO_RH.FPAS (ID_FPAS, CODIGO_FPAS, DESCRICAO) VALUES (1, 507, 'Indústria')");
  Sql("INSERT INTO TALVO_RH.FPAS (ID_FPAS, CODIGO_FPAS, DESCRICAO) VALUES (2, 604, 'Rural')");
  // Company 1 uses the FPAS with id 1, code 507, and at first doesn't allow an employee to have
  // another. The second FPAS, 604, is there to be chosen once the parameter allows it.
  Sql("INSERT INTO TALVO_RH.PARAMETRO_FOLHA (CODIGO_EMPRESA, ID_FPAS, PERMITE_PERSONALIZAR_FPAS) VALUES (1, 1, 0)");
  Novo(10, 1);
  // Emptied so that the 507 seen on entering the tab has to come from the company's parameter and
  // not from the record.
  Sql("UPDATE TALVO_RH.FUNCIONARIO SET ID_FPAS = NULL WHERE ID_ENTIDADE = 10");
  Abre(10);
  // Entering the tab: "Identificação" first, the company's FPAS, locked by its parameter.
  f->PageControl1->SetActivePage(f->tbsFolhaPagamento);
  f->PageControl1Change(f->PageControl1);
  EXPECT_EQ(f->PageControl3->ActivePage(), f->TabSheet8);
  EXPECT_EQ(F("CODIGO_FPAS").AsString() + " " + F("DESCRICAO_FPAS").AsString(), "507 Indústria");
  EXPECT_FALSE(f->DBEdit14->Enabled());
  EXPECT_FALSE(f->btnFPas->Enabled());
  Sql("UPDATE TALVO_RH.PARAMETRO_FOLHA SET PERMITE_PERSONALIZAR_FPAS = 1");
  // The parameter was changed while the form was open. The page change reads it again, so the edit
  // unlocks without reopening the form.
  f->PageControl3Change(f->PageControl3);
  EXPECT_TRUE(f->DBEdit14->Enabled());
  // A record without company reads the current company's parameter.
  const db::Value empresa = F("CODIGO_EMPRESA").Value();
  F("CODIGO_EMPRESA").Clear();
  f->PageControl3Change(f->PageControl3);
  EXPECT_TRUE(f->DBEdit14->Enabled());
  F("CODIGO_EMPRESA").SetValue(empresa);

  struct Caso {
    ui::SpeedButton* botao;
    const char* coluna;  // of the search, and the value chosen there
    const char* escolhido;
    const char* campo;
    const char* guardado;
    const char* descricao;
    const char* texto;
  };
  // In most rows the value chosen is the value kept. The CAGED row differs: code 10 is picked in
  // the search and id 90 goes into the field. The table holds pointers to buttons of the open
  // form, so it must be built after Abre.
  for (const Caso& c : {Caso{f->btnTipoFolha, "Código", "4", "ID_TIPO_FOLHA", "4", "DESCRICAO_TIPO_FOLHA", "Mensalista"},
                        Caso{f->btnCargo, "Código", "7", "ID_CARGO", "7", "NUMERO_CBO", "848520"},
                        Caso{f->btnSEFIP, "Código", "05", "CODIGO_OCORRENCIA_SEFIP", "05", "DESCRICAO_OCORRENCIA_SEFIP",
                             "Exposição a agente nocivo"},
                        Caso{f->btnCategoria, "Chave", "61", "ID_CATEGORIA_TRABALHADOR", "61", "DESCRICAO_CATEGORIA",
                             "Empregado geral"},
                        Caso{f->btnFPas, "Código", "604", "CODIGO_FPAS", "604", "DESCRICAO_FPAS", "Rural"},
                        // The CAGED is chosen by its code and stored as its id.
                        Caso{f->btnCagedA, "Código", "10", "ID_CAGED_ADMISSAO", "90", "DESCRICAO_CAGEDA",
                             "Primeiro emprego"}}) {
    Escolhe(c.coluna, c.escolhido);
    c.botao->Click();
    EXPECT_EQ(F(c.campo).AsString(), c.guardado) << c.campo;
    EXPECT_EQ(F(c.descricao).AsString(), c.texto) << c.campo;
  }
  EXPECT_EQ(F("DESCRICAO_CARGO").AsString(), "Desossador");
  messages->VerifyDone();
  ASSERT_TRUE(f->GravaFuncionario());
  // SEFIP code 05 and FPAS code 604 were kept as codes on screen; the save turns them into ids 3
  // and 2. The others were held as ids already.
  EXPECT_EQ(Valor("SELECT ID_TIPO_FOLHA || '|' || ID_CARGO || '|' || ID_OCORRENCIA_SEFIP || '|' || ID_CAGED_ADMISSAO ||"
                  " '|' || ID_FPAS FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 10"),
            "4|7|3|90|2");
}

// Two rules of the payroll pages: the contractual salary can be typed until one has been stored,
// and the edit for the hazard percentage is shown only while its box is ticked.
TEST_F(Funcionario, AStoredContractualSalaryIsLockedAndTheHazardRateFollowsItsBox) {
  Config("UTILIZA_FOLHA_PAGAMENTO = 1");
  Novo(10, 1);
  f->PageControl1->SetActivePage(f->tbsFolhaPagamento);
  f->PageControl3->SetActivePage(f->TabSheet2);
  f->PageControl3Change(f->PageControl3);
  EXPECT_TRUE(f->DBEdit16->Enabled()) << "no salary yet";
  F("SALARIO_CONTRATUAL").SetAsFloat(2500);
  ASSERT_TRUE(f->GravaFuncionario());
  // The lock is decided when the page is shown, from the record as stored, so the page change is
  // run again after the save.
  f->PageControl3Change(f->PageControl3);
  EXPECT_TRUE(f->Editando()) << "showing the page puts the record in edit";
  EXPECT_FALSE(f->DBEdit16->Enabled());

  f->PageControl3->SetActivePage(f->TabSheet6);
  f->PageControl3Change(f->PageControl3);
  EXPECT_FALSE(f->edtPercentualInsalubridade->Visible());
  f->ckbInsalubridade->SetChecked(true);
  // Pending events are processed before looking, so that an update queued by the click has taken
  // effect.
  ui::Application::ProcessMessages();
  EXPECT_TRUE(f->edtPercentualInsalubridade->Visible());
  EXPECT_TRUE(f->lbPercentualInsalubridade->Visible());
  f->ckbInsalubridade->SetChecked(false);
  ui::Application::ProcessMessages();
  EXPECT_FALSE(f->edtPercentualInsalubridade->Visible());
  // This time the field changes and not the box, as when a record with the flag set is loaded. The
  // page change then has to bring the edit back without a click.
  F("POSSUI_ADICIONAL_INSALUBRIDADE").SetAsInteger(1);
  f->PageControl3Change(f->PageControl3);
  EXPECT_TRUE(f->edtPercentualInsalubridade->Visible()) << "shown again with the page for a ticked box";
}

namespace {

// Two desks on one database (a file, or the server's database), the second in a thread.
class FuncionarioDuasMesas : public Funcionario {
protected:
  // Called in place of the base version to supply the database. On a server the usual test
  // database can already be shared. Otherwise it is a file named after the process id, so that
  // test processes running side by side don't meet, and leftovers under that name are removed
  // first.
  std::unique_ptr<db::Connection> NovaBase() override {
    if (database::TestsOnServer()) return database::NewTestDatabase();
    caminho_ = std::filesystem::temp_directory_path() / ("talvo-funcionarios-" + std::to_string(::getpid()) + ".db");
    Remove();
    return database::NewTestDatabaseFile(caminho_.string());
  }
  // A separate session on the same data, logged in on its own, so that its transactions and locks
  // are independent of session_. The caller owns it.
  std::unique_ptr<db::Connection> OutraMesa() {
    if (database::TestsOnServer()) return database::NewServerSessionOn(*session_);
    auto c = db::Connection::OpenFile(caminho_.string());
    c->Login("operador", "pw");
    return c;
  }
  // The forms and the base go first, then the session is closed, and only then are the files
  // deleted, since an open connection would still hold them. With a server the path is empty and
  // there is nothing to delete.
  void TearDown() override {
    Funcionario::TearDown();
    session_.reset();
    if (!caminho_.empty()) Remove();
  }
  // Covers the database, a second file for the sequences, and the write-ahead log and
  // shared-memory files that SQLite keeps beside each. A name that doesn't exist is passed over
  // without an error.
  void Remove() {
    for (const char* s : {"", "-wal", "-shm", "-seq", "-seq-wal", "-seq-shm"})
      std::filesystem::remove(caminho_.string() + s);
  }
  std::filesystem::path caminho_;
};

}  // namespace

// Two sessions ask for the next number of company 1 at nearly the same time. The form shows 1 from
// before; the other desk takes 1 and holds its transaction open. The form's save has to wait for
// that to end and then draw again, storing 2.
TEST_F(FuncionarioDuasMesas, TwoDesksSavingAtOnceTakeTwoRegistrationNumbers) {
  Config("CODIGO_RE_FUNCIONARIO = 'R'");
  Abre(10);
  f->Edita();
  F("CODIGO_EMPRESA").SetAsInteger(1);
  f->dbeEmpresaExit(f->dbeEmpresa);
  ASSERT_EQ(F("CODIGO_RE").AsInteger(), 1);
  // What the entity detail holds is committed, as after its own save (the embedded database has
  // one writer at a time).
  if (module_.Database1.InTransaction()) module_.Database1.Commit();
  // The other desk saves as the employee form does and holds its transaction a moment after it
  // took the company's next number.
  auto outra = OutraMesa();
  // Tells the main thread when the other desk has its number and row in place but not yet
  // committed, which is the moment the form's save should start.
  std::promise<int64_t> numerada;
  std::string falha;
  // The thread uses just its own connection and these locals; the form and session_ stay with the
  // main thread.
  std::thread mesa([&] {
    try {
      outra->StartTransaction();
      // The exclusive lock is what makes reading the highest number and inserting the row one step
      // for others. Without it both desks could read the same maximum and store the same number.
      outra->Execute("LOCK TABLE TALVO_RH.FUNCIONARIO IN EXCLUSIVE MODE");
      const int64_t n = outra->QueryValue("SELECT NVL(MAX(CODIGO_RE)+1,1) FROM TALVO_RH.FUNCIONARIO WHERE CODIGO_EMPRESA = 1")
                            .AsInteger();
      outra->ExecuteWith("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE, TIPO,"
                         " CODIGO_EMPRESA, CODIGO_RE) VALUES (11, 11, 'JOSE PEREIRA', 11, 'PR', 1, :n)",
                         {{"n", n}});
      numerada.set_value(n);
      // Keeps the lock long enough for the main thread to run into it. If the commit came at once,
      // the two saves would simply follow each other and the waiting wouldn't be tested.
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      outra->Commit();
    } catch (const std::exception& e) {
      falha = e.what();
      numerada.set_value(0);
    }
  });
  // Blocks until the other desk has inserted its row, so the order of the two saves doesn't depend
  // on how the threads are scheduled.
  const int64_t daOutra = numerada.get_future().get();
  f->GravaFuncionario();
  // Joined before falha is read and before the checks that could leave the test, as a thread still
  // running when its object is destroyed would end the program.
  mesa.join();
  EXPECT_TRUE(falha.empty()) << falha;
  EXPECT_EQ(daOutra, 1);
  EXPECT_EQ(Conta("SELECT CODIGO_RE FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = 10"), 2);
}
