#pragma once
// The print exports of both plug-ins by name, as X-macro lists: the plug-ins
// define their exports from them, and talvo-host knows from them which
// objects each export takes (the ERP does too).

// X(export, kind, layout routine): one-argument kinds in UM, two-argument in DOIS.
#define TALVO_IMPRESSOES(UM, DOIS)                                                                        \
  /* Outgoing invoices of the billing screen, first customer group. */                                   \
  UM(ex_ImpressaoNotaSaidaSolamira, NotaSaida, ImprimeNotaSaidaSolamira)                                 \
  UM(ex_impressao_nota_saida_kalumbo, NotaSaida, ImprimeNotaSaidaKalumbo)                                \
  UM(ex_impressao_nota_saida_kalumbonorte, NotaSaida, ImprimeNotaSaidaKalumboNorte)                      \
  UM(ex_impressao_nota_saida_bralmira, NotaSaida, ImprimeNotaSaidaBralmira)                              \
  UM(ex_ImpressaoNotaSaidaBralmiraNovo, NotaSaida, ImprimeNotaSaidaBralmiraNovo)                         \
  UM(ex_impressao_nota_saida_ostrelia, NotaSaida, ImprimeNotaSaidaOstrelia)                              \
  UM(ex_impressao_nota_saida_vessaro, NotaSaida, ImprimeNotaSaidaVessaro)                                \
  UM(ex_impressao_nota_saida_vessaro_continuo, NotaSaida, ImprimeNotaSaidaVessaroContinuo)               \
  UM(ex_impressao_nota_saida_vessaro_selbra, NotaSaida, ImprimeNotaSaidaVessaroSelbra)                   \
  UM(ex_impressao_nota_saida_talpeda, NotaSaida, ImprimeNotaSaidaVessaroTalpeda)                         \
  UM(ex_impressao_nota_saida_vessaro_dunqui, NotaSaida, ImprimeNotaSaidaVessaroDunqui)                   \
  UM(ex_impressao_nota_saida_vessaro_morvilo, NotaSaida, ImprimeNotaSaidaVessaroMorvilo)                 \
  /* Outgoing invoices, second customer group. */                                                        \
  UM(ex_impressao_nota_saida_abrenta, NotaSaida, ImprimeNotaSaidaAbrenta)                                \
  UM(ex_impressao_nota_saida_abrentix, NotaSaida, ImprimeNotaSaidaAbrentix)                              \
  UM(ex_impressao_nota_saida_lindavar, NotaSaida, ImprimeNotaSaidaLindavar)                              \
  UM(ex_impressao_nota_saida_marvosa, NotaSaida, ImprimeNotaSaidaMarvosa)                                \
  UM(ex_ImpressaoNotaSaidaPirelto, NotaSaida, ImprimeNotaSaidaPirelto)                                   \
  UM(ex_impressao_nota_saida_tronvale, NotaSaida, ImprimeNotaSaidaTronvale)                              \
  UM(ex_impressao_nota_saida_gualtero, NotaSaida, ImprimeNotaSaidaGualtero)                              \
  UM(ex_impressao_nota_saida_calvestra, NotaSaida, ImprimeNotaSaidaCalvestra)                            \
  UM(ex_impressao_nota_saida_pastrilo, NotaSaida, ImprimeNotaSaidaPastrilo)                              \
  UM(ex_impressao_nota_saida_belqui, NotaSaida, ImprimeNotaSaidaBelqui)                                  \
  UM(ex_impressao_nota_saida_ostreva, NotaSaida, ImprimeNotaSaidaOstreva)                                \
  /* Stand-alone service invoice. */                                                                     \
  DOIS(ex_impressao_nota_saida_avulsa_servico_Fenzolas, NotaSaidaAvulsaServico,                          \
       ImprimeNotaSaidaAvulsaServicoFenzolas)                                                            \
  /* Duplicates (trade bills). */                                                                        \
  UM(ex_impressao_duplicata_dranvik, Duplicata, ImprimeDuplicataDranvik)                                 \
  UM(ex_impressao_duplicata_bralmira, Duplicata, ImprimeDuplicataBralmira)                               \
  UM(ex_impressao_duplicata_gualtero, Duplicata, ImprimeDuplicataGualtero)                               \
  UM(ex_impressao_duplicata_pastrilo, Duplicata, ImprimeDuplicataPastrilo)                               \
  UM(ex_impressao_duplicata_ostreva, Duplicata, ImprimeDuplicataOstreva)                                 \
  /* Bank slips: one customer's layout, then one per bank. */                                            \
  DOIS(ex_impressao_boleto_ostreva, BoletoCliente, ImprimeBoletoOstreva)                                 \
  DOIS(ex_imprime_boletos_nota_saida_banco_do_brasil, BoletosBanco, ImprimeBoletosNotaSaidaBancoDoBrasil) \
  DOIS(ex_imprime_boletos_nota_saida_bradesco, BoletosBanco, ImprimeBoletosNotaSaidaBradesco)             \
  DOIS(ex_imprime_boletos_nota_saida_credinosp, BoletosBanco, ImprimeBoletosNotaSaidaCredinosp)           \
  DOIS(ex_imprime_boletos_nota_saida_real, BoletosBanco, ImprimeBoletosNotaSaidaReal)                     \
  /* Stand-alone invoices, first customer group. */                                                      \
  DOIS(ex_ImpressaoNotaAvulsaSolamira, NotaAvulsa, ImprimeNotaAvulsaSolamira)                            \
  DOIS(ex_impressao_nota_avulsa_velbrio, NotaAvulsa, ImprimeNotaAvulsaVelbrio)                           \
  DOIS(ex_impressao_nota_avulsa_quendar, NotaAvulsa, ImprimeNotaAvulsaQuendar)                           \
  DOIS(ex_impressao_nota_avulsa_kalumbo, NotaAvulsa, ImprimeNotaAvulsaKalumbo)                           \
  DOIS(ex_impressao_nota_avulsa_kalumbonorte, NotaAvulsa, ImprimeNotaAvulsaKalumboNorte)                 \
  DOIS(ex_ImpressaoNotaAvulsaFenzolasColvarim, NotaAvulsa, ImprimeNotaAvulsaFenzolasColvarim)            \
  DOIS(ex_impressao_nota_avulsa_dranvik, NotaAvulsa, ImprimeNotaAvulsaDranvik)                           \
  DOIS(ex_impressao_nota_avulsa_bralmira, NotaAvulsa, ImprimeNotaAvulsaBralmira)                         \
  DOIS(ex_ImpressaoNotaAvulsaBralmiraNovo, NotaAvulsa, ImprimeNotaAvulsaBralmiraNovo)                    \
  DOIS(ex_impressao_nota_avulsa_ostrelia, NotaAvulsa, ImprimeNotaAvulsaOstrelia)                         \
  DOIS(ex_impressao_nota_avulsa_vessaro_selbra, NotaAvulsa, ImprimeNotaAvulsaVessaroSelbra)              \
  DOIS(ex_impressao_nota_avulsa_vessaro_dunqui, NotaAvulsa, ImprimeNotaAvulsaVessaroDunqui)              \
  /* Stand-alone invoices, second customer group. */                                                     \
  DOIS(ex_impressao_nota_avulsa_vessaro, NotaAvulsa, ImprimeNotaAvulsaVessaro)                           \
  DOIS(ex_impressao_nota_avulsa_vessaro_continuo, NotaAvulsa, ImprimeNotaAvulsaVessaroContinuo)          \
  DOIS(ex_impressao_nota_avulsa_vessaro_talpeda, NotaAvulsa, ImprimeNotaAvulsaVessaroTalpeda)            \
  DOIS(ex_impressao_nota_avulsa_vessaro_morvilo, NotaAvulsa, ImprimeNotaAvulsaVessaroMorvilo)            \
  DOIS(ex_impressao_nota_avulsa_abrenta, NotaAvulsa, ImprimeNotaAvulsaAbrenta)                           \
  DOIS(ex_impressao_nota_avulsa_abrentix, NotaAvulsa, ImprimeNotaAvulsaAbrentix)                         \
  DOIS(ex_impressao_nota_avulsa_lindavar, NotaAvulsa, ImprimeNotaAvulsaLindavar)                         \
  DOIS(ex_impressao_nota_avulsa_marvosa, NotaAvulsa, ImprimeNotaAvulsaMarvosa)                           \
  DOIS(ex_ImpressaoNotaAvulsaPirelto, NotaAvulsa, ImprimeNotaAvulsaPirelto)                              \
  DOIS(ex_impressao_nota_avulsa_tronvale, NotaAvulsa, ImprimeNotaAvulsaTronvale)                         \
  DOIS(ex_impressao_nota_avulsa_calvestra, NotaAvulsa, ImprimeNotaAvulsaCalvestra)                       \
  DOIS(ex_impressao_nota_avulsa_zapella, NotaAvulsa, ImprimeNotaAvulsaZapella)                           \
  DOIS(ex_impressao_nota_avulsa_pastrilo, NotaAvulsa, ImprimeNotaAvulsaPastrilo)                         \
  DOIS(ex_impressao_nota_avulsa_belqui, NotaAvulsa, ImprimeNotaAvulsaBelqui)                             \
  DOIS(ex_impressao_nota_avulsa_ostreva, NotaAvulsa, ImprimeNotaAvulsaOstreva)                           \
  /* Return invoices. */                                                                                 \
  DOIS(ex_ImpressaoNotaDevolucaoSolamira, NotaDevolucao, ImprimeNotaDevolucaoSolamira)                   \
  DOIS(ex_impressao_nota_devolucao_kalumbonorte, NotaDevolucao, ImprimeNotaDevolucaoKalumboNorte)        \
  DOIS(ex_impressao_nota_devolucao_bralmira, NotaDevolucao, ImprimeNotaDevolucaoBralmira)                \
  DOIS(ex_ImpressaoNotaDevolucaoBralmiraNovo, NotaDevolucao, ImprimeNotaDevolucaoBralmiraNovo)           \
  DOIS(ex_impressao_nota_devolucao_ostrelia, NotaDevolucao, ImprimeNotaDevolucaoOstrelia)                \
  DOIS(ex_impressao_nota_devolucao_vessaro, NotaDevolucao, ImprimeNotaDevolucaoVessaro)                  \
  DOIS(ex_impressao_nota_devolucao_vessaro_continuo, NotaDevolucao, ImprimeNotaDevolucaoVessaroContinuo) \
  DOIS(ex_impressao_nota_devolucao_vessaro_selbra, NotaDevolucao, ImprimeNotaDevolucaoVessaroSelbra)     \
  DOIS(ex_impressao_nota_devolucao_vessaro_talpeda, NotaDevolucao, ImprimeNotaDevolucaoVessaroTalpeda)   \
  DOIS(ex_impressao_nota_devolucao_vessaro_dunqia, NotaDevolucao, ImprimeNotaDevolucaoVessaroDunqui)     \
  DOIS(ex_impressao_nota_devolucao_vessaro_morvilo, NotaDevolucao, ImprimeNotaDevolucaoVessaroMorvilo)   \
  DOIS(ex_impressao_nota_devolucao_abrenta, NotaDevolucao, ImprimeNotaDevolucaoAbrenta)                  \
  DOIS(ex_impressao_nota_devolucao_abrentix, NotaDevolucao, ImprimeNotaDevolucaoAbrentix)                \
  DOIS(ex_impressao_nota_devolucao_lindavar, NotaDevolucao, ImprimeNotaDevolucaoLindavar)                \
  DOIS(ex_impressao_nota_devolucao_marvosa, NotaDevolucao, ImprimeNotaDevolucaoMarvosa)                  \
  DOIS(ex_ImpressaoNotaDevolucaoPirelto, NotaDevolucao, ImprimeNotaDevolucaoPirelto)                     \
  DOIS(ex_impressao_nota_devolucao_tronvale, NotaDevolucao, ImprimeNotaDevolucaoTronvale)                \
  DOIS(ex_impressao_nota_devolucao_calvestre, NotaDevolucao, ImprimeNotaDevolucaoCalvestre)              \
  DOIS(ex_impressao_nota_devolucao_pastrilo, NotaDevolucao, ImprimeNotaDevolucaoPastrilo)                \
  DOIS(ex_impressao_nota_devolucao_ostreva, NotaDevolucao, ImprimeNotaDevolucaoOstreva)                  \
  /* Sanitary certificates. */                                                                           \
  UM(ex_impressao_certificado_sanitario_kalumbo, CertificadoSanitario, ImprimeCertificadoAvulsoKalumbo)  \
  UM(ex_impressao_certificado_sanitario_kalumbonorte, CertificadoSanitario,                              \
     ImprimeCertificadoAvulsoKalumboNorte)                                                               \
  UM(ex_impressao_certificado_sanitario_dranvik, CertificadoSanitario, ImprimeCertificadoAvulsoDranvik)  \
  UM(ex_impressao_certificado_sanitario_pelundo, CertificadoSanitario, ImprimeCertificadoAvulsoPelundo)  \
  UM(ex_impressao_certificado_sanitario_vessaro, CertificadoSanitario, ImprimeCertificadoAvulsoVessaro)  \
  UM(ex_impressao_certificado_sanitario_vessaro_talpeda, CertificadoSanitario,                           \
     ImprimeCertificadoAvulsoVessaroTalpeda)                                                             \
  UM(ex_impressao_certificado_sanitario_vessaro_morvilo, CertificadoSanitario,                           \
     ImprimeCertificadoAvulsoVessaroMorvilo)                                                             \
  UM(ex_ImpressaoCertificadoSanitarioVessaroQuarne, CertificadoSanitario,                                \
     ImprimeCertificadoAvulsoVessaroQuarne)                                                              \
  UM(ex_impressao_certificado_sanitario_abrenta, CertificadoSanitario, ImprimeCertificadoAvulsoAbrenta)  \
  UM(ex_impressao_certificado_sanitario_marvosa, CertificadoSanitario, ImprimeCertificadoAvulsoMarvosa)  \
  UM(ex_impressao_certificado_sanitario_ternilo, CertificadoSanitario, ImprimeCertificadoAvulsoTernilo)  \
  UM(ex_impressao_certificado_sanitario_cordeva, CertificadoSanitario, ImprimeCertificadoAvulsoCordeva)  \
  UM(ex_impressao_certificado_sanitario_ostreva, CertificadoSanitario, ImprimeCertificadoAvulsoOstreva)  \
  UM(ex_impressao_certificado_sanitario_tarumbo, CertificadoSanitario, ImprimeCertificadoAvulsoTarumbo)  \
  UM(ex_impressao_certificado_sanitario_avulso_kxtbeef, CertificadoSanitario,                            \
     ImprimeCertificadoAvulsoKXTBeef)                                                                    \
  UM(ex_impressao_certificado_sanitario_lrw_alimentos, CertificadoSanitario,                             \
     ImprimeCertificadoAvulsoLRWAlimentos)                                                               \
  /* Animal transit guides. */                                                                           \
  UM(ex_impressao_guia_transito_kalumbo, GuiaTransito, ImprimeGuiaTransitoAvulsoKalumbo)                 \
  UM(ex_impressao_guia_transito_fenzola, GuiaTransito, ImprimeGuiaTransitoAvulsoFenzola)                 \
  UM(ex_ImpressaoGuiaTransitoPelundo, GuiaTransito, ImprimeGuiaTransitoAvulsoPelundo)                    \
  UM(ex_impressao_guia_transito_vessaro, GuiaTransito, ImprimeGuiaTransitoAvulsoVessaro)                 \
  UM(ex_impressao_guia_transito_vessaro_talpeda, GuiaTransito, ImprimeGuiaTransitoAvulsoVessaroTalpeda)  \
  UM(ex_ImpressaoGuiaTransitoVessaroQuarne, GuiaTransito, ImprimeGuiaTransitoAvulsoVessaroQuarne)        \
  UM(ex_impressao_guia_transito_lusterna, GuiaTransito, ImprimeGuiaTransitoAvulsoLusterna)               \
  UM(ex_impressaoGuiaTransitoZembra, GuiaTransito, ImprimeGuiaTransitoAvulsoZembra)                      \
  UM(ex_impressao_guia_transito_zembra_pomarelo, GuiaTransito, ImprimeGuiaTransitoAvulsoZembraPomarelo)  \
  UM(ex_impressao_guia_transito_quarne, GuiaTransito, ImprimeGuiaTransitoAvulsoQuarne)                   \
  UM(ex_impressao_guia_transito_cordeva, GuiaTransito, ImprimeGuiaTransitoAvulsoCordeva)                 \
  UM(ex_impressao_guia_transito_tarumbo, GuiaTransito, ImprimeGuiaTransitoAvulsoTarumbo)                 \
  UM(ex_impressao_guia_transito_avulso_kxtbeef, GuiaTransito, ImprimeGuiaTransitoAvulsoKXTBeef)          \
  UM(ex_impressao_guia_transito_lrw_alimentos, GuiaTransito, ImprimeGuiaTransitoAvulsoLRWAlimentos)

// orderpatch's 38 print exports: X(export, layout routine), each taking the
// address of the caller's certificate print form variable.
#define TALVO_IMPRESSOES_ORDERPATCH(X) \
  X(ex_impressao_certificado_sanitario_avulso_dranvik, ImprimeCertificadoSanitarioAvulsoDranvik) \
  X(ex_impressao_certificado_sanitario_kalumbo, ImprimeCertificadoSanitarioKalumbo) \
  X(ex_impressao_certificado_sanitario_kalumbonorte, ImprimeCertificadoSanitarioKalumboNorte) \
  X(ex_impressao_certificado_sanitario_dranvik, ImprimeCertificadoSanitarioDranvik) \
  X(ex_impressao_certificado_sanitario_pelundo, ImprimeCertificadoSanitarioPelundo) \
  X(ex_impressao_certificado_sanitario_vessaro, ImprimeCertificadoSanitarioVessaro) \
  X(ex_impressao_certificado_sanitario_vessaro_talpeda, ImprimeCertificadoSanitarioVessaroTalpeda) \
  X(ex_impressao_certificado_sanitario_vessaro_morvilo, ImprimeCertificadoSanitarioVessaroMorvilo) \
  X(ex_ImpressaoCertificadoSanitarioVessaroQuarne, ImprimeCertificadoSanitarioVessaroQuarne) \
  X(ex_impressao_certificado_sanitario_abrenta, ImprimeCertificadoSanitarioAbrenta) \
  X(ex_impressao_certificado_sanitario_abrenta_para, ImprimeCertificadoSanitarioAbrentaPara) \
  X(ex_impressao_certificado_sanitario_marvosa, ImprimeCertificadoSanitarioMarvosa) \
  X(ex_impressao_certificado_sanitario_ternilo, ImprimeCertificadoSanitarioTernilo) \
  X(ex_impressao_certificado_sanitario_cordeva, ImprimeCertificadoSanitarioCordeva) \
  X(ex_impressao_certificado_sanitario_belqui, ImprimeCertificadoSanitarioBelqui) \
  X(ex_impressao_certificado_sanitario_ostreva, ImprimeCertificadoSanitarioOstreva) \
  X(ex_impressao_certificado_sanitario_kxtbeef, ImprimeCertificadoSanitarioKXTBeef) \
  X(ex_impressao_certificado_sanitario_lrw_alimentos, ImprimeCertificadoSanitarioLRWAlimentos) \
  X(ex_impressao_guia_transito_avulso_dranvik, ImprimeGuiaTransitoAvulsoDranvik) \
  X(ex_impressao_guia_transito_kalumbo, ImprimeGuiaTransitoKalumbo) \
  X(ex_impressao_guia_transito_kalumbonorte, ImprimeGuiaTransitoKalumboNorte) \
  X(ex_impressao_guia_transito_fenzola, ImprimeGuiaTransitoFenzola) \
  X(ex_impressao_guia_transito_dranvikbeef, ImprimeGuiaTransitoDranvik) \
  X(ex_ImpressaoGuiaTransitoPelundo, ImprimeGuiaTransitoPelundo) \
  X(ex_impressao_guia_transito_bralmira, ImprimeGuiaTransitoBralmira) \
  X(ex_impressao_guia_transito_vessaro, ImprimeGuiaTransitoVessaro) \
  X(ex_impressao_guia_transito_vessaro_talpeda, ImprimeGuiaTransitoVessaroTalpeda) \
  X(ex_ImpressaoGuiaTransitoVessaroQuarne, ImprimeGuiaTransitoVessaroQuarne) \
  X(ex_impressao_guia_transito_lusterna, ImprimeGuiaTransitoLusterna) \
  X(ex_impressao_guia_transito_abrenta, ImprimeGuiaTransitoAbrenta) \
  X(ex_impressao_guia_transito_abrenta_para, ImprimeGuiaTransitoAbrentaPara) \
  X(ex_ImpressaoGuiaTransitoZembra, ImprimeGuiaTransitoZembra) \
  X(ex_impressao_guia_transito_zembra_pomarelo, ImprimeGuiaTransitoZembraPomarelo) \
  X(ex_impressao_guia_transito_quarne, ImprimeGuiaTransitoQuarne) \
  X(ex_impressao_guia_transito_cordeva, ImprimeGuiaTransitoCordeva) \
  X(ex_impressao_guia_transito_ostreva, ImprimeGuiaTransitoOstreva) \
  X(ex_impressao_guia_transito_kxtbeef, ImprimeGuiaTransitoKXTBeef) \
  X(ex_impressao_guia_transito_lrw_alimentos, ImprimeGuiaTransitoLRWAlimentos)
