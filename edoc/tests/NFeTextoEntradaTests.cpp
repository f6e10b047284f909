// The NF-e text hand-over of purchase invoices the company writes itself
// ("ES"): the whole text of a supplier's invoice with its taxes, carrier and
// volumes; a producer's invoice addressed to the rural property; a sender
// whose postal code is not registered listed as missing; the stored texts, the
// file, and the conference print of the run's notes.
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>

#include <QDir>
#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "edoc/U_NFe.h"
#include "edoc/U_NFeTexto.h"
#include "edoc/U_NFe_Msg.h"
#include "edoc/U_eDocConferencia.h"
#include "edoc/tests/BaseEdocTeste.h"
#include "foundation/U_Preview.h"

namespace {

// Runs the text hand-over of purchase invoices from database rows to finished file and compares
// the results field by field. The fixture stores a company, registries and a temporary output
// folder, and its helpers add suppliers and invoices, always the supplier before its invoice.
// gerarNFe then reads the rows, stores one text per note, writes them together to a file, lists
// the notes it had to leave out and opens the conference preview. Dialog handlers collect what the
// screens show while they are open, and the tests check it once the run is over.
std::string LeArquivo(const std::string& caminho) {
  std::ifstream f(caminho, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The lines of a text whose records end in a carriage return.
std::string ComQuebras(const std::vector<std::string>& linhas) {
  std::string t;
  // The last line gets its carriage return too, so the texts of several notes can be joined
  // without a separator.
  for (const auto& l : linhas) t += l + "\r";
  return t;
}

class NFeTextoEntrada : public edoc::test::BaseEdocTeste {
protected:
  void SetUp() override {
    BaseEdocTeste::SetUp();
    // Without the folder nothing below has a place to write, so the set-up stops here.
    ASSERT_TRUE(pasta_.isValid());
    Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    // The municipality code in the address records comes from these rows: 5002704 for the
    // company's city and 5003702 for the suppliers'.
    Sql("INSERT INTO TALVO_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES "
        "(1, 1, 'CAMPO GRANDE', 'MS', '5002704')");
    Sql("INSERT INTO TALVO_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES "
        "(2, 2, 'DOURADOS', 'MS', '5003702')");
    // A note is written only if its sender's postal code is registered here. 79800-000 leads to
    // city 2, while the 01000-000 used later is absent on purpose.
    Sql("INSERT INTO TALVO_FIN.CEP (CEP, LOGRADOURO, BAIRRO, CODIGO_CIDADE) VALUES ('79000-000', 'BR 163', 'DI', 1)");
    Sql("INSERT INTO TALVO_FIN.CEP (CEP, LOGRADOURO, BAIRRO, CODIGO_CIDADE) VALUES ('79800-000', 'MS 156', 'C', 2)");
    // The company has no street number, which comes out as SN, and its phone is reduced to digits:
    // (67) 3333-4444 becomes 6733334444.
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CNPJ, INSCRICAO_ESTADUAL, "
        "CIDADE, UF, ENDERECO, BAIRRO, CEP, TELEFONE) VALUES (1, 'FRIGORÍFICO BOA CARNE LTDA', 'BOA CARNE', "
        "'12345678000195', '283456789', 'CAMPO GRANDE', 'MS', 'RODOVIA BR 163', 'DISTRITO', '79000-000', "
        "'(67) 3333-4444')");
    // The output folder is the temporary one, and IMPRIME_DANFE_CONFERENCIA at 1 is what opens the
    // preview; the second run sets it to 0.
    Sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, TIPO_EMISSOR, IDENTIFICACAO_AMBIENTE_NFE, "
        "PASTA_DESTINO_NFE, IMPRIME_DANFE_CONFERENCIA, VERSAO_XML_NFE) VALUES (1, 2, 2, :PASTA, 1, '4.00')",
        {{"PASTA", pasta_.path().toStdString()}});
    Sql("INSERT INTO TALVO.CONFIG_TALVO (RECUPERA_IPI) VALUES (1)");
    Sql("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO) "
        "VALUES (4, 'COMPRA DE INSUMOS')");
    Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO) VALUES (900, 'SAL GROSSO')");
    Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO) VALUES (901, 'EMBALAGEM PLÁSTICA')");
    // The carrier has a plate of its own, ABC-1D23. It is written as ABC1D23 and wins over the
    // plate stored on note 301.
    Sql("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ENDERECO, NUMERO, CIDADE, "
        "UF, CGC, TIPO_PESSOA, INSCRICAO_ESTADUAL, PLACA_VEICULO, UF_PLACA) VALUES (4, 'TRANSPORTES RÁPIDO LTDA', "
        "'RUA B', '200', 'CAMPO GRANDE', 'MS', '11.222.333/0001-81', 'J', '283000111', 'ABC-1D23', 'MS')");
  }

  // A sender entity with its supplier row (the supplier's code is the entity's id less 20).
  void Fornecedor(int entidade, const std::string& tipo, const std::string& documento, const std::string& nome,
                  const std::string& cep, const char* fone) {
    // The person type decides the document record: J gives E02 with a company number, F gives E03
    // with a personal one. A null phone pointer is stored as a null column.
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ, RG_INSCRICAO, ENDERECO, "
        "NUMERO, BAIRRO, CEP, CIDADE, UF, FONE) VALUES (:e, :n, :t, :d, '283222333', 'RUA DAS INDÚSTRIAS', '45', "
        "'CENTRO', :c, 'DOURADOS', 'MS', :f)",
        {{"e", entidade}, {"n", nome}, {"t", tipo}, {"d", documento}, {"c", cep},
         {"f", fone ? db::Value(std::string(fone)) : db::Value()}});
    Sql("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE) VALUES (:f, :e)",
        {{"f", entidade - 20}, {"e", entidade}});
  }

  // Purchase invoice `chave` number `numero` of the supplier, with its NF-e row, and no item.
  void Nota(int64_t chave, int numero, int fornecedor) {
    Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, "
        "DATA_EMISSAO, DATA_ENTRADA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, ID_NOTA_FISCAL) VALUES "
        "(:c, 1, :n, '1', TO_DATE('15/01/2026', 'DD/MM/YYYY'), TO_DATE('16/01/2026', 'DD/MM/YYYY'), :f, 4, :nf)",
        {{"c", chave}, {"n", numero}, {"f", fornecedor}, {"nf", chave + 1000}});
    // Number 4501 and key 301 give 00004501, then 1, then 00001301, then 4 after the fixed 26
    // characters. That makes 44 digits, the same key expected in record A, and fits the buffer
    // with its terminator.
    char chaveAcesso[64];
    std::snprintf(chaveAcesso, sizeof chaveAcesso, "50260112345678000195550010%08d1%08lld4", numero,
                  static_cast<long long>(chave + 1000));
    // The row is selected from the entity table to copy its name, so Fornecedor has to run first:
    // without the entity the statement inserts nothing and gives no error. Supplier 30 is looked
    // up as entity 50.
    Sql("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, ORIGEM, SEQUENCIAL_NOTA, "
        "NUMERO_DOCUMENTO, SERIE_DOCUMENTO, MODELO_DOCUMENTO, TIPO_DOCUMENTO, CHAVE_ACESSO, NOME_DEST, VALOR_TOTAL) "
        "SELECT :nf, 1, 'ES', :c, :n, '1', '55', 0, :k, E.NOME, 1065 FROM TALVO_VEN.ENTIDADE E "
        "WHERE E.ID_ENTIDADE = :e",
        {{"nf", chave + 1000}, {"c", chave}, {"n", numero}, {"k", std::string(chaveAcesso)}, {"e", fornecedor + 20}});
  }

  // Note 301 of the salt supplier: two items (ICMS 00 with IPI and PIS/COFINS 01; ICMS 41 without IPI),
  // freight, discount, expenses, the credited taxes, the carrier with its own plate, volumes and weights.
  void NotaFornecedor() {
    Fornecedor(50, "J", "44.555.666/0001-77", "INDÚSTRIA DE SAL LTDA", "79800-000", "(67) 3421-5566");
    Nota(301, 4501, 30);
    // The total adds up as 1000 of products plus 50 freight, less 20 discount, plus 5 expenses and
    // the 30 of IPI from the first item, giving 1065. Freight type C comes out as 0 in record X,
    // and the additional remarks go before the ordinary ones in record Z.
    Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 1000, FRETE = 50, DESCONTOS = 20, "
        "DESPESAS_ACESSORIAS = 5, VALOR_TOTAL = 1065, TIPO_FRETE = 'C', SEQUENCIAL_TRANSPORTADORA = 4, "
        "PLACA_VEICULO = 'QQQ-0000', UF_PLACA = 'SP', ESPECIE_VOLUMES = 'SACOS', PESO_LIQUIDO = 500, "
        "PESO_BRUTO = 510.5, OBSERVACOES_ADICIONAIS = 'Pedido de compra 77', "
        "OBSERVACOES = :o WHERE SEQUENCIAL_NOTA_ENTRADA = 301",
        {{"o", std::string("  Entrega na\r\ndoca 2 ")}});
    // The taxes all follow from the base of 500, itself 20 times 25: 12 per cent is 60, 6 per cent
    // is 30, 1.65 per cent is 8.25 and 7.6 per cent is 38.
    Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
        "UNIDADE_ENTRADA, QUANTIDADE, QUANTIDADE_UND, VALOR_UNITARIO_ITEM, VALOR_TOTAL, NCM, CODIGO_NATUREZA_OPERACAO, "
        "CODIGO_SITUACAO_TRIBUTARIA, BASE_CALCULO_ICMS, ALIQUOTA_ICMS, ICMS, CST_IPI, BASE_CALCULO_IPI, ALIQUOTA_IPI, "
        "VALOR_IPI, CST_PIS, BASE_CALCULO_PIS, ALIQUOTA_PIS, VALOR_PIS, CST_COFINS, BASE_CALCULO_COFINS, "
        "ALIQUOTA_COFINS, VALOR_COFINS) VALUES (1, 301, 900, 'SC', 20, 20, 25, 500, '25010020', '1.101', '000', 500, "
        "12, 60, '50', 500, 6, 30, '01', 500, 1.65, 8.25, '01', 500, 7.6, 38)");
    // The item's own details replace the material's description. Tax code 041 splits into origin 0
    // and situation 41, and the missing IPI, PIS and COFINS codes come out as 52, 07 and 07.
    // QUANTIDADE_UND is 5 here and 20 on the first item, which gives the 25 volumes of record X26.
    Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
        "DETALHES, UNIDADE_ENTRADA, QUANTIDADE, QUANTIDADE_UND, VALOR_UNITARIO_ITEM, VALOR_TOTAL, NCM, "
        "CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA) VALUES (2, 301, 901, 'EMBALAGEM A VÁCUO 30X40', 'UN', "
        "1000, 5, 0.5, 500, '39232190', '1.556', '041')");
    int id = 1;
    // The four credited amounts equal the first item's ICMS, IPI, PIS and COFINS, so the totals
    // record shows the same figures whether read by item or by note.
    for (const auto& [tipo, valor] : {std::pair{1, 60.0}, {2, 30.0}, {3, 8.25}, {4, 38.0}})
      Sql("INSERT INTO TALVO_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
          "CODIGO_TIPO_IMPOSTO, IMPOSTO_CREDITADO) VALUES (:i, 301, :t, :v)",
          {{"i", id++}, {"t", tipo}, {"v", valor}});
  }

  // Note 302 of a producer (a natural person) from his rural property, without carrier, with the note's plate.
  void NotaProdutor() {
    // The entity gets no phone, so the number expected in the text can only come from the rural
    // property.
    Fornecedor(51, "F", "123.456.789-09", "JOSÉ DA SILVA", "79800-000", nullptr);
    // The property's registration, 283777666, differs from the 283222333 that Fornecedor gives the
    // entity, so the text shows which one was used. It has no district, and the entity's CENTRO
    // fills that field.
    Sql("INSERT INTO TALVO_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO, ENDERECO, CEP, "
        "CIDADE, UF, FONE, INSCRICAO_PRODUTOR) VALUES (7, 51, 'SITIO BOA ESPERANCA', 'ESTRADA VICINAL KM 8', "
        "'79800-000', 'DOURADOS', 'MS', '(67) 99911-2233', '283777666')");
    Nota(302, 4502, 31);
    // With no carrier set, the note's own plate is used: XYZ-9A88 becomes XYZ9A88. The missing
    // freight type comes out as 1 in record X.
    Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET ID_PROPRIEDADE_RURAL = 7, TOTAL_PRODUTOS = 0, VALOR_TOTAL = 0, "
        "PLACA_VEICULO = 'XYZ-9A88', UF_PLACA = 'PR' WHERE SEQUENCIAL_NOTA_ENTRADA = 302");
  }

  // Returns the stored text without its heading, ready to be compared or joined. The heading
  // counts one note because each text is stored alone.
  std::string TextoGuardado(int64_t chave) {
    const std::string t = Valor("SELECT NFE FROM TALVO_MAT.ARQUIVO_TEXTO_NFE_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :C",
                                {{"C", chave}})
                              .AsString();
    const std::string inicio = "NOTA FISCAL|1|\r";
    EXPECT_EQ(t.rfind(inicio, 0), 0u);
    // The length is capped so that an empty or short text fails the heading check above without
    // substr throwing as well.
    return t.substr(std::min(t.size(), inicio.size()));
  }

  std::vector<std::string> Arquivos() const {
    std::vector<std::string> r;
    for (const auto& n : QDir(pasta_.path()).entryList(QDir::Files)) r.push_back(n.toStdString());
    return r;
  }

  // The folder and what is in it are deleted when the fixture is destroyed.
  QTemporaryDir pasta_;
};

TEST_F(NFeTextoEntrada, TheRunWritesThePurchaseInvoicesTextsListsTheMissingOneAndPreviewsTheConference) {
  NotaFornecedor();
  NotaProdutor();
  // Supplier 32's postal code is not in the registry: the header query leaves its note out.
  Fornecedor(52, "J", "55.666.777/0001-88", "ATACADO SEM CEP LTDA", "01000-000", nullptr);
  Nota(303, 4503, 32);

  const std::string usuario = Valor("SELECT USER FROM DUAL").AsString();
  // The name carries the first and last number written, the database user and the clock below as
  // day, month, year and time. Note 4503 is left out of the run, so the range ends at 4502.
  const std::string nome = "NFe_4501-4502_" + usuario + "_15012026140509.txt";
  messages->ExpectDlg("Arquivo " + nome + " gerado com sucesso!\rSalvo em: " + pasta_.path().toStdString(),
                      ui::mtInformation, ui::mbOK);
  std::vector<std::vector<std::string>> faltando;
  // The grid is copied cell by cell because it has to be read while the form is open. Reading
  // starts at row 0, so a heading row would also be counted.
  dialogs->On("TF_NFe_Msg", [&](ui::Form& form) {
    auto& d = static_cast<TF_NFe_Msg&>(form);
    for (int r = 0; r < d.StringGrid1->RowCount(); ++r)
      faltando.push_back({d.StringGrid1->Cell(0, r), d.StringGrid1->Cell(1, r), d.StringGrid1->Cell(2, r)});
    return ui::mrOk;
  });
  // The conference print lists the run's notes while the preview is open.
  int paginas = -1;
  bool conferenciaComNotas = false;
  dialogs->On("TF_Preview", [&](ui::Form& p) {
    paginas = dynamic_cast<TF_Preview&>(p).ppViewer1->PageCount();
    // The hand-over's own conference: its blocks, the incoming type, the fiscal reserve.
    edocimpressao::RelatorioConferencia rel(edocimpressao::Conferencia::NFeTexto, false, nullptr, 2);
    const report::Documento& d = rel.Relatorio.Prepara();
    // The page count comes first in the chain, so the second page is looked at only when there are
    // exactly two. Each note has to be on its own page.
    conferenciaComNotas = d.QtePaginas() == 2 && d.PaginaContem(0, "INDÚSTRIA DE SAL LTDA") &&
                          d.PaginaContem(1, "JOSÉ DA SILVA") && d.PaginaContem(0, "Entrada: 2") &&
                          d.PaginaContem(0, "Destinatário/Remetente") && d.PaginaContem(0, "Cálculo do Imposto") &&
                          d.PaginaContem(0, "RESERVADO AO FISCO") && d.PaginaContem(1, "INFORMAÇÔES COMPLEMENTARES");
    return ui::mrOk;
  });

  // A link planted at the file's name is replaced, the file it names untouched.
  const std::string alvo = pasta_.path().toStdString() + "/../talvo-alvo-" + std::to_string(::getpid());
  { std::ofstream(alvo) << "de outro"; }
  std::filesystem::create_symlink(alvo, pasta_.path().toStdString() + "/" + nome);
  TF_NFe f(nullptr);
  // The clock is fixed because the file name contains the time to the second.
  f.relogio = [] { return db::EncodeDateTime({2026, 1, 15, 14, 5, 9, 0}); };
  f.gerarNFe({301, 302, 303}, 3, "ES", 500, 1);  // the first number is for outgoing notes only
  // The name must now belong to an ordinary file. The target is then read to see that its contents
  // were not written through the link.
  EXPECT_FALSE(std::filesystem::is_symlink(pasta_.path().toStdString() + "/" + nome));
  {
    std::ifstream in(alvo);
    std::string resto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(resto, "de outro");
  }
  // The target is outside the temporary folder, so it is not removed along with it.
  std::filesystem::remove(alvo);

  EXPECT_EQ(f.notasProcessadas, 2);
  ASSERT_EQ(Arquivos(), std::vector<std::string>{nome});
  const std::string fornecedor = TextoGuardado(301);
  // The whole text is compared, so a field moved or dropped anywhere is noticed. Names lose their
  // accents, phones, postal codes and natures of operation lose their punctuation, the note's id
  // is padded to nine digits, and the two items' natures are joined as 1101/1556. Each item opens
  // with its own H record, and the W record carries the totals.
  EXPECT_EQ(fornecedor,
            ComQuebras({"A|4.00|NFe50260112345678000195550010000045011000013014|",
                        "B|50|000000301|1101/1556|0|55|1|4501|2026-01-15|2026-01-16|0|5002704|1|1|4|2|1|3| |",
                        "C|FRIGORIFICO BOA CARNE LTDA|BOA CARNE|283456789| | | |", "C02|12345678000195|",
                        "C05|RODOVIA BR 163|SN| |DISTRITO|5002704|Campo Grande|MS|79000000|1058|BRASIL|6733334444|",
                        "E|INDUSTRIA DE SAL LTDA|283222333| |", "E02|44555666000177|",
                        "E05|RUA DAS INDUSTRIAS|45| |CENTRO|5003702|Dourados|MS|79800000|1058|BRASIL|6734215566|",
                        "H|1| |",
                        "I|900| |SAL GROSSO|25010020| | |1101|SC|20.0000|25.0000|500.00| |SC|20.0000|25.0000| | | |",
                        "M|", "N|", "N02|0|00|3|500.00|12.00|60.00|", "O| | | | |999|", "O07|50|30.00|",
                        "O10|500.00|6.00|", "Q|", "Q02|01|500.00|1.65|8.25|", "R|8.25|", "R02|500.00|1.65|", "S|",
                        "S02|01|500.00|7.60|38.00|", "H|2| |",
                        "I|901| |EMBALAGEM A VACUO 30X40|39232190| | |1556|UN|1000.0000|0.5000|500.00| |UN|1000.0000|"
                        "0.5000| | | |",
                        "M|", "N|", "N06|0|41|", "O| | | | |999|", "O08|52|", "Q|", "Q04|07|", "S|", "S04|07|", "W|",
                        "W02|500.00|60.00|0.00|0.00|1000.00|50.00| |20.00| |30.00|8.25|38.00|5.00|1065.00|", "X|0|",
                        "X03|TRANSPORTES RAPIDO LTDA|283000111|RUA B, 200|MS|CAMPO GRANDE|", "X04|11222333000181|",
                        "X18|ABC1D23|MS| |", "X26|25|SACOS| | |500.000|510.500|",
                        "Z| |Pedido de compra 77. Entrega nadoca 2|"}));

  // The producer's note goes to his property (its address, postal code and registration, the entity's
  // district and the property's phone), without carrier, with the note's own plate; no items.
  const std::string produtor = TextoGuardado(302);
  // The leading carriage return ties each fragment to the start of a record. The address record is
  // followed directly by W, which shows that no item record was written between them.
  for (const char* r : {"\rB|50|000000302| |0|55|1|4502|", "\rE|JOSE DA SILVA|283777666| |\rE03|12345678909|\r",
                        "\rE05|ESTRADA VICINAL KM 8|SN| |CENTRO|5003702|Dourados|MS|79800000|1058|BRASIL|67999112233|"
                        "\rW|\r",
                        "\rX|1|\rX03||||||\rX05||\rX18|XYZ9A88|PR| |\rX26|0| | | |0.000|0.000|\rZ| ||\r"})
    EXPECT_NE(produtor.find(r), std::string::npos) << r << "\n" << produtor;
  EXPECT_EQ(produtor.find("\rY"), std::string::npos);

  const std::string arquivo = LeArquivo(f.arquivoGerado);
  // The file has one heading with the number of notes, then the stored texts in the order of the
  // run, byte for byte.
  EXPECT_EQ(arquivo, "NOTA FISCAL|2|\r" + fornecedor + produtor);
  // Texts of purchase invoices go to the ENTRADA table, so this one stays empty.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_MAT.ARQUIVO_TEXTO_NFE").AsInteger(), 0);

  // The size is asserted first because the next check reads element 0. The number is padded to
  // nine digits and the series to three.
  ASSERT_EQ(faltando.size(), 1u);
  EXPECT_EQ(faltando[0], (std::vector<std::string>{"Nota: 000004503", "Série: 001",
                                                   "Destinatário: 52 - ATACADO SEM CEP LTDA"}));
  EXPECT_EQ(paginas, 2);
  EXPECT_TRUE(conferenciaComNotas);
  // Key 1 still holds the three notes asked for, the one left out included, while key 2 ends
  // empty.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO.CLAUSULA_IN WHERE CHAVE = 1").AsInteger(), 3);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO.CLAUSULA_IN WHERE CHAVE = 2").AsInteger(), 0);

  // A second run of the first note replaces its stored text; without the conference switch no preview.
  Sql("UPDATE TALVO_VEN.PARAMETROS SET IMPRIME_DANFE_CONFERENCIA = 0");
  // Clearing the remarks changes the text of note 301, so the empty Z record found later proves
  // that the stored text was written anew.
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET OBSERVACOES = NULL, OBSERVACOES_ADICIONAIS = NULL");
  messages->ExpectDlg("Arquivo NFe_4501-4501_" + usuario + "_15012026140509.txt gerado com sucesso!\rSalvo em: " +
                          pasta_.path().toStdString(),
                      ui::mtInformation, ui::mbOK);
  f.gerarNFe({301}, 1, "ES", -1, 1);
  // The count stays at two: the second text of note 301 took the place of the first.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_MAT.ARQUIVO_TEXTO_NFE_ENTRADA").AsInteger(), 2);
  EXPECT_NE(TextoGuardado(301).find("\rZ| ||\r"), std::string::npos);
  // The handler is still registered, so the count of one belongs to the first run and shows that
  // the second opened no preview.
  EXPECT_EQ(dialogs->Count("TF_Preview"), 1);
}

TEST_F(NFeTextoEntrada, AnotherKindOfNoteIsRefusedBeforeAnythingIsWritten) {
  NotaFornecedor();
  TF_NFe f(nullptr);
  // The error is caught by hand so that its wording can be compared. If nothing is thrown, FAIL
  // ends the test before the checks below.
  try {
    f.gerarNFe({301}, 1, "FE", -1, 1);
    FAIL() << "no error";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Tipo de nota não suportado na geração do arquivo NF-e: FE");
  }
  // The refusal has to come before the note list is stored, so neither rows nor files are left
  // behind.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO.CLAUSULA_IN").AsInteger(), 0);
  EXPECT_TRUE(Arquivos().empty());
}

}  // namespace
