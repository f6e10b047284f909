// The header form's return reports (linking fills the client, issue date and totals; a failure
// leaves the header as it was; card-paid orders force the refund) and its attachments (bytes
// stored and read back, the titles' ones read-only, a program file never run).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "NotaEntradaFixture.h"
#include "foundation/C_PesquisaGlobal.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Screenshot.h"
#include "purchases/U_Nota_Entrada_Detalhe_Anexos_Novo.h"

namespace nota_entrada_teste {
namespace {

class NotaEntradaBoletim : public NotaEntradaFixture {
public:
  void Boletins() {
    Sql("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, DEVOLUCAO,"
        " IMPRIME_NOTA_DEVOLUCAO, SOLICITAR_BOLETIM_OCORRENCIA) VALUES (6, 'Devolução com boletim', 1, 1, 0, 1)");
    Sql("UPDATE TALVO.CONFIG_TALVO SET INICIO_NOVA_DEV_FINANCEIRA = :d", {db::Param{"d", db::Value(hoje - 30), true}});
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, CGC, RAZAO_SOCIAL, UF, CGC_MATRIZ) VALUES"
        " (21, 100, '04252011000290', 'Mercado Boa Vista Filial', 'MS', '04252011000110'),"
        " (22, 100, '11111111000191', 'Outro Mercado', 'MS', NULL)");
    Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, TIPO, DESCRICAO) VALUES (1, 'CT', 'Cartão'),"
        " (2, 'CO', 'Boleto')");
    Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, ID_ESPECIE_COBRANCA) VALUES (900, 1, 2),"
        " (901, 1, 1), (902, 1, 2)");
    // 31 and 33 of the client, 32 of its branch (card-paid); 34 linked elsewhere, 35 going out again,
    // 36 of another client.
    Sql("INSERT INTO TALVO_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, DATA, OPERACAO,"
        " CODIGO_CLIENTE, CODIGO_EMPRESA, GERA_RECEPCAO_FISICA, SEQUENCIAL_NOTA_ENTRADA) VALUES"
        " (31, 900, :d, 'I', 20, 1, 1, NULL), (32, 901, :d, 'P', 21, 1, 0, NULL), (33, 902, :d, 'I', 20, 1, 0, NULL),"
        " (34, 900, :d, 'I', 20, 1, 0, 77), (35, 900, :d, 'R', 20, 1, 0, NULL), (36, 900, :d, 'I', 22, 1, 0, NULL)",
        {db::Param{"d", db::Value(hoje - 2), true}});
    // 31: 10 kg at 12.50 and 3 pieces at 10; 32: 4 kg (no unit) at 5; a re-delivered item left out.
    Sql("INSERT INTO TALVO_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA_DEV,"
        " SEQUENCIAL_PRODUTO, VALOR_UNITARIO, PESO, QUANTIDADE, CODIGO_UNIDADE_MEDIDA, OPERACAO) VALUES"
        " (1, 31, 1, 12.5, 10, 2, 'KG', 'I'), (2, 31, 2, 10, 99, 3, 'UN', 'I'), (3, 32, 1, 5, 4, 1, NULL, 'P'),"
        " (4, 31, 3, 1000, 1, 1, 'KG', 'R')");
  }
  // A return of client 20 (model 01, without a key) open on the form.
  void AbreDevolucao(int seq, const db::Value& cliente) {
    Insere({.seq = seq, .categoria = 6});
    Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET ID_MODELO_DOCUMENTO_EFD = 2, CODIGO_FORNECEDOR = NULL, CODIGO_CLIENTE = :c,"
        " DATA_EMISSAO = NULL, TOTAL_PRODUTOS = 0, VALOR_TOTAL = 0 WHERE SEQUENCIAL_NOTA_ENTRADA = :s",
        {{"c", cliente}, {"s", seq}});
    if (!F_PesquisaGlobal) F_PesquisaGlobal = app->CreateForm<TF_PesquisaGlobal>();
    Lista();
    D().MainTable = &Q();
    ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(seq)));
    Q().Edit();
    D().FormShowDetalhe(&D());
  }
  // The lookup answers with the report; the numbers it offered are kept.
  void Liga(int boletim) {
    dialogs->On("TF_PesquisaGlobal", [this, boletim](ui::Form& form) {
      auto& p = static_cast<TF_PesquisaGlobal&>(form);
      oferecidos = ",";
      for (p.Query.First(); !p.Query.Eof(); p.Query.Next()) oferecidos += p.Query.FieldByName("Número").AsString() + ",";
      EXPECT_TRUE(p.Query.Locate("Número", db::Value(boletim))) << boletim;
      return ui::mrOk;
    });
    D().SpeedButton8Click(D().SpeedButton8);
  }
  db::Value Ligado(int boletim) {
    return Valor("SELECT SEQUENCIAL_NOTA_ENTRADA FROM TALVO_VEN.BOLETIM_OCORRENCIA_DEV WHERE ID_BOLETIM_OCORRENCIA_DEV = :b",
                 {{"b", boletim}});
  }
  std::string oferecidos;
};

// A printed return with a linked report keeps its dates: entering either box says why and locks it;
// one not printed is edited. Leaving the entry date offers the financial rule only from the date
// the new return rules start.
TEST_F(NotaEntradaBoletim, TheDatesOfAPrintedReturnWithReportsStayAndTheEntryDateDecidesTheRule) {
  Boletins();
  AbreDevolucao(1, db::Value(20));
  Liga(31);
  struct Caso {
    int imprime;
    ui::DBDateEdit* caixa;
    const char* aviso;
  } const casos[] = {
      {0, D().DBDateEdit_Emissao, nullptr},
      {0, D().DBDateEdit_Entrada, nullptr},
      {1, D().DBDateEdit_Emissao,
       "Não é possível alterar a \"Data de Emissão\", pois existe Boletim de Ocorrencia vinculado na Nota de Entrada "},
      {1, D().DBDateEdit_Entrada,
       "Não é possível alterar a \"Data de Entrada\", pois existe Boletim de Ocorrencia vinculado na Nota de Entrada "},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.aviso ? k.aviso : k.caixa->Name());
    C("IMPRIME_NOTA").SetAsFloat(k.imprime);
    if (k.aviso) Espera(k.aviso);
    k.caixa->OnEnter(k.caixa);
    EXPECT_EQ(k.caixa->ReadOnly(), k.aviso != nullptr);
    EXPECT_EQ(messages->Pending(), 0u);
  }
  // Unlinked, the printed return's dates are free again.
  ASSERT_TRUE(D().Q_BO.Locate("ID_BOLETIM_OCORRENCIA_DEV", db::Value(31)));
  Espera("Deseja excluir o registro selecionado?", ui::mrYes);
  D().SpeedButton9Click(D().SpeedButton9);
  C("IMPRIME_NOTA").SetAsFloat(1);
  D().DBDateEdit_Emissao->OnEnter(D().DBDateEdit_Emissao);
  EXPECT_FALSE(D().DBDateEdit_Emissao->ReadOnly());

  for (const auto& [entrada, regra] : std::vector<std::pair<double, bool>>{{hoje - 31, false}, {hoje - 30, true}, {hoje, true}}) {
    C("DATA_ENTRADA").SetAsDateTime(entrada);
    D().DBDateEdit_Entrada->OnExit(D().DBDateEdit_Entrada);
    EXPECT_EQ(D().GRB_RegraFinanceira->Visible(), regra) << entrada - hoje;
  }
  Q().Cancel();
  EXPECT_EQ(messages->Pending(), 0u);
}

// The first report gives the invoice its issue date and totals and saves it; the next adds to the
// total; a card-paid order forces the refund until it is unlinked; a report without items is refused.
TEST_F(NotaEntradaBoletim, LinkingReportsFillsTheHeader) {
  Boletins();
  AbreDevolucao(1, db::Value(20));
  ASSERT_TRUE(D().SpeedButton8->Enabled());
  ASSERT_TRUE(D().GRB_RegraFinanceira->Visible());
  Liga(31);
  EXPECT_EQ(oferecidos, ",31,32,33,");
  EXPECT_EQ(C("TOTAL_PRODUTOS").AsFloat(), 155);
  EXPECT_EQ(C("VALOR_TOTAL").AsFloat(), 155);
  EXPECT_EQ(C("DATA_EMISSAO").AsFloat(), hoje);
  EXPECT_EQ(Valor("SELECT TOTAL_PRODUTOS FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1").AsFloat(), 155);
  EXPECT_EQ(Ligado(31).AsInteger(), 1);
  EXPECT_EQ(Valor("SELECT NOTA_ENTRADA FROM TALVO_VEN.BOLETIM_OCORRENCIA_DEV WHERE ID_BOLETIM_OCORRENCIA_DEV = 31")
                .AsInteger(),
            1);
  ASSERT_EQ(D().Q_BO.RecordCount(), 1);
  EXPECT_EQ(D().Q_BO.FieldByName("DESC_RECEPCAO_FISICA").AsString(), "Sim");
  EXPECT_TRUE(D().cxDB_RegraFinanceira->Enabled());

  Espera("Não foram encontrados itens para este B.O. selecionado ! Favor verificar este B.O. ");
  EXPECT_THROW(Liga(33), ui::EAbort);
  EXPECT_TRUE(Ligado(33).IsNull());

  Liga(32);
  EXPECT_EQ(C("TOTAL_PRODUTOS").AsFloat(), 175);
  EXPECT_EQ(C("REGRA_FINANCEIRA_DEVOLUCAO").AsString(), "R");
  EXPECT_FALSE(D().cxDB_RegraFinanceira->Enabled());
  EXPECT_EQ(D().cxDB_RegraFinanceira->ItemIndex(), 0) << "Reembolso shown chosen";
  D().resize(1100, 720);
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(&D(), "TF_Nota_Entrada_Detalhe_Novo-devolucao").empty());

  ASSERT_TRUE(D().Q_BO.Locate("ID_BOLETIM_OCORRENCIA_DEV", db::Value(32)));
  Espera("Deseja excluir o registro selecionado?", ui::mrYes);
  D().SpeedButton9Click(D().SpeedButton9);
  EXPECT_TRUE(Ligado(32).IsNull());
  EXPECT_EQ(C("TOTAL_PRODUTOS").AsFloat(), 155);
  EXPECT_TRUE(D().cxDB_RegraFinanceira->Enabled());
  EXPECT_EQ(D().Q_BO.RecordCount(), 1);
  Q().Cancel();
  EXPECT_EQ(messages->Pending(), 0u);
}

// A first link whose header save is refused puts back the client, issue date and totals it had
// set, and the report stays free.
TEST_F(NotaEntradaBoletim, AFailedLinkLeavesTheHeaderAsItWas) {
  Boletins();
  AbreDevolucao(2, db::Value());
  C("CGC_CLIENTE").SetAsString("04252011000110");  // the client typed by its CNPJ: its branch's reports
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET ID_MODELO_DOCUMENTO_EFD = 1 WHERE SEQUENCIAL_NOTA_ENTRADA = 2");
  C("ID_MODELO_DOCUMENTO_EFD").SetAsFloat(1);
  C("CODIGO_MODELO_DOCUMENTO").SetAsString("55");  // an NF-e without its key: the save is refused
  Espera("Para o Modelo de Documento Digitado é Obrigatório Informar a Chave de Acesso!");
  EXPECT_THROW(Liga(32), ui::EAbort);
  EXPECT_EQ(oferecidos, ",32,");
  EXPECT_TRUE(C("CODIGO_CLIENTE").IsNull());
  EXPECT_TRUE(C("DATA_EMISSAO").IsNull());
  EXPECT_EQ(C("TOTAL_PRODUTOS").AsFloat(), 0);
  EXPECT_EQ(C("VALOR_TOTAL").AsFloat(), 0);
  EXPECT_TRUE(Ligado(32).IsNull());
  EXPECT_EQ(Q().State(), db::DataSetState::Edit);
  Q().Cancel();
  EXPECT_EQ(messages->Pending(), 0u);
}

class NotaEntradaAnexo : public NotaEntradaFixture {
public:
  void SetUp() override {
    NotaEntradaFixture::SetUp();
    ASSERT_TRUE(pasta.isValid());
    anterior = ui::DefineExecucaoDialogo([this](ui::CommonDialog& d) {
      if (auto* o = dynamic_cast<ui::OpenDialog*>(&d)) o->FileName = escolhido;
      if (auto* s = dynamic_cast<ui::SaveDialog*>(&d)) s->FileName = pasta.filePath("copia.exe").toStdString();
      return true;
    });
  }
  void TearDown() override {
    ui::DefineExecucaoDialogo(anterior);
    NotaEntradaFixture::TearDown();
  }
  std::string Arquivo(const char* nome, const QByteArray& bytes) {
    QFile f(pasta.filePath(nome));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName().toStdString();
  }
  // The dialog, on the row being inserted: the file chosen, the description typed, saved.
  void Anexa(const std::string& arquivo, const char* descricao, bool foto = false) {
    escolhido = arquivo;
    dialogs->On("TF_Nota_Entrada_Detalhe_Anexos_Novo", [descricao, foto](ui::Form& form) {
      auto& f = static_cast<TF_Nota_Entrada_Detalhe_Anexos_Novo&>(form);
      EXPECT_EQ(f.Caption(), "Detalhes Anexos");
      f.B_AnexoClick(f.B_Anexo);
      if (descricao) f.MainTable->FieldByName("DESCRICAO").SetAsString(descricao);
      f.edtDescricao->Refresh();
      if (foto) {
        ui::Application::ProcessMessages();
        EXPECT_FALSE(ui::SaveReviewShot(&f, "TF_Nota_Entrada_Detalhe_Anexos_Novo").empty());
      }
      if (!descricao) {
        EXPECT_THROW(f.Grava(), ui::EAbort);
        f.MainTable->Cancel();
        return ui::mrCancel;
      }
      f.Grava();
      return ui::mrOk;
    });
    D().B_AdicionaAnexosClick(D().B_AdicionaAnexos);
  }
  QTemporaryDir pasta;
  ui::ExecucaoDialogo anterior;
  std::string escolhido;
};

// The file's bytes are stored with the row and come back unchanged; the titles' attachments are
// listed but cannot be changed here; a document opens from the user's folder, a program file is
// only offered to be saved.
TEST_F(NotaEntradaAnexo, FilesAreStoredAndOpenedSafely) {
  Insere({.seq = 1, .chave = Chave(1, 1, hoje)});
  Sql("INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, SEQUENCIAL_NOTA_ENTRADA)"
      " VALUES (70, 1, 'NE1-1', 1)");
  QByteArray programa("MZ\x90\x00\x03", 5);
  db::Params p{{"b", db::Value(db::Blob(programa.begin(), programa.end()))}};
  session->Execute("INSERT INTO TALVO_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO,"
                   " NOME_ARQUIVO, ARQUIVO) VALUES (5, 70, 'Instalador', '../../bin/atualiza.exe', :b)",
                   p);
  // Title 71, of no invoice, pays the producer of a cattle settlement that lists invoice 1.
  Sql("INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO) VALUES (71, 1, 'AC-9')");
  Sql("INSERT INTO TALVO_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA) VALUES (9, 1, 1)");
  Sql("INSERT INTO TALVO_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL, ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA, TIPO)"
      " VALUES (1, 9, 1, 'F')");
  Sql("INSERT INTO TALVO_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO_FORMA_PAGAMENTO, ID_ACERTO, SEQUENCIAL_TITULO_PAGAR)"
      " VALUES (1, 9, 71)");
  Sql("INSERT INTO TALVO_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO,"
      " NOME_ARQUIVO) VALUES (6, 71, 'Recibo do acerto', 'recibo.pdf')");
  Lista();
  D().MainTable = &Q();
  ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1)));
  Q().Edit();
  D().FormShowDetalhe(&D());
  QByteArray laudo("%PDF-1.4 laudo\x00\xff\xfe fim", 19);
  Espera("OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor verifique.");
  Anexa(Arquivo("laudo.pdf", laudo), nullptr);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA_ANEXOS"), 0);
  Anexa(Arquivo("laudo.pdf", laudo), "Laudo de recebimento", true);
  const db::Value guardado = Valor("SELECT ARQUIVO FROM TALVO_MAT.NOTA_ENTRADA_ANEXOS WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
  ASSERT_TRUE(guardado.IsBlob());
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(guardado.AsBlob().data()), static_cast<int>(guardado.AsBlob().size())),
            laudo);
  EXPECT_EQ(Valor("SELECT NOME_ARQUIVO FROM TALVO_MAT.NOTA_ENTRADA_ANEXOS").AsString(), "laudo.pdf");

  auto& l = D().Q_NotaEntradaAnexos;
  ASSERT_EQ(l.RecordCount(), 3);
  ASSERT_TRUE(l.Locate("ID_ANEXO", db::Value(6)));
  EXPECT_EQ(l.FieldByName("ORIGEM").AsString(), "Título - AC-9");
  EXPECT_FALSE(D().B_ModificaAnexos->Enabled());
  ASSERT_TRUE(l.Locate("ID_ANEXO", db::Value(5)));
  EXPECT_EQ(l.FieldByName("ORIGEM").AsString(), "Título - NE1-1");
  EXPECT_FALSE(D().B_ModificaAnexos->Enabled());
  EXPECT_FALSE(D().B_ExcluiAnexos->Enabled());

  auto shell = std::make_shared<sys::ShellRecorder>();
  sys::ShellScope escopo(shell);
  D().AbreAnexoClick(D().B_AbreAnexo);  // the program: saved where chosen, never opened
  EXPECT_TRUE(shell->calls.empty());
  QFile copia(pasta.filePath("copia.exe"));
  ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
  EXPECT_EQ(copia.readAll(), programa);

  ASSERT_TRUE(l.Locate("TIPO", db::Value("N")));
  EXPECT_TRUE(D().B_ModificaAnexos->Enabled());
  D().AbreAnexoClick(D().B_AbreAnexo);
  ASSERT_EQ(shell->calls.size(), 1u);
  const QString aberto = QString::fromStdString(shell->calls[0].target);
  EXPECT_TRUE(aberto.startsWith(QString::fromStdString(TF_Nota_Entrada_Detalhe_Novo::PastaAnexos()) + "/"));
  EXPECT_TRUE(aberto.endsWith("-laudo.pdf"));
  QFile temporario(aberto);
  ASSERT_TRUE(temporario.open(QIODevice::ReadOnly));
  EXPECT_EQ(temporario.readAll(), laudo);
  EXPECT_EQ(QFile::permissions(QString::fromStdString(TF_Nota_Entrada_Detalhe_Novo::PastaAnexos())) &
                (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
            QFile::Permissions());
  Q().Cancel();
  EXPECT_EQ(messages->Pending(), 0u);
}

}  // namespace
}  // namespace nota_entrada_teste
